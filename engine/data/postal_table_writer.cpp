/*
 * Checks the rows, sorts them by code and lays them out as one table file. The file holds a
 * header, the prefecture records, the city records, a fixed array of per-block descriptors, a pool
 * of length-prefixed names, and then the entries. Prefectures and cities are numbered in the order
 * they first appear in code order, and repeated rows are dropped. Each entry goes to the block
 * named by the first three digits of its code. The index CRC is written into the header before the
 * entries are appended, so it is computed over everything ahead of them.
 */
#include "engine/data/postal_table_writer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/data/crc32.h"
#include "engine/data/postal_table_format.h"

namespace kakikomi {
namespace {

using namespace postal_format;

// Every text length is stored in a single byte, in the name pool and in each entry, so 255 is the
// most that fits.
constexpr size_t kLongestText = 255;

// Exactly seven ASCII digits; "100-0001" fails on its size. Passing this check also keeps the
// later std::stoi calls on the code's parts from throwing.
bool IsCode(const std::string& code) {
  return code.size() == 7 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name pool: each text once, as a length byte and its bytes.
class NamePool {
 public:
  // Returns the offset of the text's length byte, and a text already in the pool gets its first
  // offset back without growing the pool. For example, Add("ab") on an empty pool returns 0 and
  // leaves "\x02ab", and a following Add("c") returns 3.
  uint32_t Add(const std::string& text) {
    auto [it, added] = offsets_.emplace(text, static_cast<uint32_t>(bytes_.size()));
    if (added) {
      bytes_ += static_cast<char>(text.size());
      bytes_ += text;
    }
    return it->second;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::map<std::string, uint32_t> offsets_;
  std::string bytes_;
};

}  // namespace

// Rows are taken by value, so the sort never reorders the caller's vector. `error` is set only on
// failure, and `bytes` only on success.
bool WritePostalTable(std::vector<PostalRow> rows, std::string_view source, std::string* bytes,
                      std::string* error) {
  for (const PostalRow& row : rows) {
    if (!IsCode(row.code)) {
      *error = "a postal code is not seven digits: " + row.code;
      return false;
    }
    for (const std::string* text : {&row.prefecture, &row.prefecture_reading, &row.city,
                                    &row.city_reading, &row.town, &row.town_reading}) {
      if (text->size() > kLongestText) {
        *error = "a text of " + row.code + " is over 255 bytes";
        return false;
      }
    }
  }
  // Only the code is compared, so a stable sort keeps the addresses of one code in their given
  // order, and every code of one three-digit block ends up contiguous.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PostalRow& a, const PostalRow& b) { return a.code < b.code; });

  // Prefectures and cities, numbered in the order they first appear.
  NamePool names;
  // Keyed by the prefecture's name alone, so the reading stored is the one from the first row with
  // that name.
  std::map<std::string, uint16_t> prefecture_numbers;
  std::string prefectures, cities;
  // Keyed by prefecture number and city name, so one city name in two prefectures gets two
  // numbers.
  std::map<std::pair<uint16_t, std::string>, uint16_t> city_numbers;
  // Readings are not part of this key, so a later row that differs from an earlier one only in its
  // readings is dropped.
  std::set<std::tuple<std::string, uint16_t, std::string>> seen;
  std::string blocks(kBlockCount * kBlockSize, '\0'), entries;
  uint32_t entry_count = 0;
  int block = -1;
  size_t block_start = 0;
  // Records the open block's start offset within the entries, its size and the CRC of its bytes.
  // It does nothing before the first block (-1), and it must run on every change of prefix and
  // once after the loop. Blocks that no code reaches stay all zero.
  auto close_block = [&] {
    if (block < 0) return;
    const std::string_view data = std::string_view(entries).substr(block_start);
    SetU32(blocks, block * kBlockSize, static_cast<uint32_t>(block_start));
    SetU32(blocks, block * kBlockSize + 4, static_cast<uint32_t>(data.size()));
    SetU32(blocks, block * kBlockSize + 8, Crc32(data));
  };

  for (const PostalRow& row : rows) {
    // The number is the map's size before insertion, so numbering runs 0, 1, 2 and so on. A name
    // already present keeps its number.
    auto [prefecture, new_prefecture] = prefecture_numbers.emplace(
        row.prefecture, static_cast<uint16_t>(prefecture_numbers.size()));
    if (new_prefecture) {
      PutU32(prefectures, names.Add(row.prefecture));
      PutU32(prefectures, names.Add(row.prefecture_reading));
    }
    auto [city, new_city] = city_numbers.emplace(std::make_pair(prefecture->second, row.city),
                                                 static_cast<uint16_t>(city_numbers.size()));
    if (new_city) {
      PutU16(cities, prefecture->second);
      PutU16(cities, 0);
      PutU32(cities, names.Add(row.city));
      PutU32(cities, names.Add(row.city_reading));
    }
    // Checked after insertion, because the 65,537th name was cast to number 0 and would collide
    // with the first.
    if (prefecture_numbers.size() > 0xFFFF || city_numbers.size() > 0xFFFF) {
      *error = "too many prefectures or cities";
      return false;
    }
    // Prefecture and city are registered before this check, so a dropped duplicate changes no
    // numbering.
    if (!seen.emplace(row.code, city->second, row.town).second) continue;

    // For "1000001", this gives block 100, and the entry below stores 1 from "0001".
    const int row_block = std::stoi(row.code.substr(0, 3));
    if (row_block != block) {
      close_block();
      block = row_block;
      block_start = entries.size();
    }
    PutU16(entries, static_cast<uint16_t>(std::stoi(row.code.substr(3))));
    PutU16(entries, city->second);
    entries += static_cast<char>(row.town.size());
    entries += static_cast<char>(row.town_reading.size());
    entries += row.town;
    entries += row.town_reading;
    ++entry_count;
  }
  close_block();

  std::string out(kHeaderSize, '\0');
  out.replace(0, kMagic.size(), kMagic);
  SetU32(out, kVersionAt, kVersion);
  SetU32(out, kPrefectureCountAt, static_cast<uint32_t>(prefecture_numbers.size()));
  SetU32(out, kCityCountAt, static_cast<uint32_t>(city_numbers.size()));
  SetU32(out, kEntryCountAt, entry_count);
  SetU32(out, kNamePoolSizeAt, static_cast<uint32_t>(names.bytes().size()));
  SetU32(out, kEntriesSizeAt, static_cast<uint32_t>(entries.size()));
  // At most kSourceSize - 1 bytes are copied, so the field always ends with at least one zero
  // byte.
  out.replace(kSourceAt, std::min(source.size(), kSourceSize - 1),
              source.substr(0, kSourceSize - 1));
  out += prefectures;
  out += cities;
  out += blocks;
  out += names.bytes();
  SetU32(out, kIndexCrcAt, IndexCrc(out, out.size()));
  out += entries;
  *bytes = std::move(out);
  return true;
}

}  // namespace kakikomi
