/*
 * Looks up Japan Post addresses in a memory-mapped table file, checking the file before it trusts
 * any offset read from it. The first call to Lookup, Usable or Source runs Open exactly once
 * through call_once. Open maps the file and checks the magic and version, that the part sizes add
 * up to the file size, the index CRC, and that every index record points inside the file; only
 * then does it publish the Mapping. Lookup checks just the one block a code needs against that
 * block's own CRC. Any damage goes through Refuse, which clears usable_ so later calls answer
 * nothing.
 */
#include "engine/data/postal_table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/data/crc32.h"
#include "engine/data/kana_forms.h"
#include "engine/data/postal_table_format.h"

namespace kakikomi {

using namespace postal_format;

// The file's bytes, mapped read-only, and where its parts begin.
struct PostalTable::Mapping {
  // MAP_FAILED means nothing is mapped, so the destructor unmaps only a real mapping.
  void* address = MAP_FAILED;
  std::string_view bytes;
  uint32_t prefecture_count = 0, city_count = 0;
  // These are views into the mapping, in file order, and are valid only while the Mapping lives.
  std::string_view prefectures, cities, blocks, names, entries;

  ~Mapping() {
    if (address != MAP_FAILED) munmap(address, bytes.size());
  }

  // The pool text at `offset`; false when it does not lie inside the pool.
  bool Name(uint32_t offset, std::string_view* text) const {
    if (offset >= names.size()) return false;
    // Each pool text is a length byte and then that many bytes, so a text is at most 255 bytes.
    // Example: offset 10 with length byte 3 needs names.size() of at least 14.
    const size_t length = static_cast<unsigned char>(names[offset]);
    // Subtracting from the size keeps this check from overflowing, since offset < size is already
    // known.
    if (length > names.size() - offset - 1) return false;
    *text = names.substr(offset + 1, length);
    return true;
  }

  // Every record of the index points inside the file.
  bool IndexHolds() const {
    std::string_view text;
    for (uint32_t i = 0; i < prefecture_count; ++i) {
      if (!Name(GetU32(prefectures, i * kPrefectureSize), &text) ||
          !Name(GetU32(prefectures, i * kPrefectureSize + 4), &text))
        return false;
    }
    for (uint32_t i = 0; i < city_count; ++i) {
      // A city's prefecture must be a valid prefecture index, so Lookup can follow it without
      // another check.
      if (GetU16(cities, i * kCitySize) >= prefecture_count ||
          !Name(GetU32(cities, i * kCitySize + 4), &text) ||
          !Name(GetU32(cities, i * kCitySize + 8), &text))
        return false;
    }
    for (int b = 0; b < kBlockCount; ++b) {
      const uint32_t offset = GetU32(blocks, b * kBlockSize);
      const uint32_t size = GetU32(blocks, b * kBlockSize + 4);
      // Comparing against entries.size() - offset keeps offset + size from wrapping.
      if (offset > entries.size() || size > entries.size() - offset) return false;
    }
    return true;
  }
};

// Only an 8-character text may hold a non-digit, and only a hyphen at index 3. Example: "100-0001"
// gives "1000001", while "1000-001" and "100-00001" give an empty result.
std::string PostalCodeDigits(std::string_view code) {
  std::string digits;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c >= '0' && c <= '9')
      digits += c;
    else if (!(c == '-' && i == 3 && code.size() == 8))
      return {};
  }
  // Rejects digit runs of the wrong length, e.g. six digits.
  return digits.size() == 7 ? digits : std::string();
}

PostalTable::PostalTable(std::string path) : path_(std::move(path)) {}

PostalTable::~PostalTable() = default;

void PostalTable::Refuse(const std::string& reason) const {
  // Every refusal clears usable_, but exchange lets only the first caller print.
  usable_ = false;
  if (!refused_.exchange(true))
    std::fprintf(stderr, "postal code table %s %s: no address lookups\n", path_.c_str(),
                 reason.c_str());
}

void PostalTable::Open() const {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Refuse(errno == ENOENT ? "is missing"
                           : std::string("cannot be read (") + std::strerror(errno) + ")");
    return;
  }
  struct stat info {};
  auto mapping = std::make_unique<Mapping>();
  // A failed fstat, a non-regular file or one shorter than the header skips mmap. That leaves
  // MAP_FAILED, which is reported below.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_size >= static_cast<off_t>(kHeaderSize))
    mapping->address =
        mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapping->address == MAP_FAILED) {
    Refuse("is damaged (too short, or not a file)");
    return;
  }
  Mapping& m = *mapping;
  m.bytes =
      std::string_view(static_cast<const char*>(m.address), static_cast<size_t>(info.st_size));
  const std::string_view in = m.bytes;
  // Checks the magic and version before trusting any other header field.
  if (in.substr(0, kMagic.size()) != kMagic || GetU32(in, kVersionAt) != kVersion) {
    Refuse("is damaged (not a postal code table of this version)");
    return;
  }
  m.prefecture_count = GetU32(in, kPrefectureCountAt);
  m.city_count = GetU32(in, kCityCountAt);
  // Sizes in 64 bits: damaged counts cannot wrap around.
  const uint64_t sizes[] = {uint64_t{m.prefecture_count} * kPrefectureSize,
                            uint64_t{m.city_count} * kCitySize, uint64_t{kBlockCount} * kBlockSize,
                            GetU32(in, kNamePoolSizeAt), GetU32(in, kEntriesSizeAt)};
  uint64_t total = kHeaderSize;
  for (uint64_t size : sizes) total += size;
  // Requiring the exact sum means each part sliced below lies inside the file, with nothing
  // trailing it.
  if (total != in.size()) {
    Refuse("is damaged (its parts do not add up to its size)");
    return;
  }
  size_t at = kHeaderSize;
  std::string_view* parts[] = {&m.prefectures, &m.cities, &m.blocks, &m.names, &m.entries};
  // Slices the parts in file order; sizes[i] belongs to parts[i].
  for (size_t i = 0; i < std::size(parts); ++i) {
    *parts[i] = in.substr(at, sizes[i]);
    at += sizes[i];
  }
  // in.size() - entries.size() is where the entries begin. The CRC check runs first, so IndexHolds
  // reads only bytes the checksum vouched for.
  if (IndexCrc(in, in.size() - m.entries.size()) != GetU32(in, kIndexCrcAt) || !m.IndexHolds()) {
    Refuse("is damaged (its index does not match its checksum)");
    return;
  }
  // The mapping is published only after every check passes. call_once orders these writes before
  // any other caller's reads.
  mapping_ = std::move(mapping);
  usable_ = true;
}

const PostalTable::Mapping* PostalTable::Mapped() const {
  std::call_once(opened_, [this] { Open(); });
  // After a refusal from Lookup, usable_ is false, so callers get nullptr even though the mapping
  // stays alive.
  return usable_ ? mapping_.get() : nullptr;
}

bool PostalTable::Usable() const { return Mapped() != nullptr; }

std::string PostalTable::Source() const {
  const Mapping* m = Mapped();
  if (!m) return {};
  const std::string_view source = m->bytes.substr(kSourceAt, kSourceSize);
  // Cuts at the first NUL, since the field is NUL-padded to kSourceSize.
  return std::string(source.substr(0, source.find('\0')));
}

std::vector<PostalAddress> PostalTable::Lookup(std::string_view code) const {
  const std::string digits = PostalCodeDigits(code);
  const Mapping* m = digits.empty() ? nullptr : Mapped();
  if (!m) return {};
  // Example: "1000001" gives block 100 and wanted 1. stoi always gets checked digits here, and the
  // block always falls within 0-999.
  const int block = std::stoi(digits.substr(0, 3));
  const uint16_t wanted = static_cast<uint16_t>(std::stoi(digits.substr(3)));
  const std::string_view data = m->entries.substr(GetU32(m->blocks, block * kBlockSize),
                                                  GetU32(m->blocks, block * kBlockSize + 4));
  // Only this block is checked, on every lookup. Damage in another block shows only when a code
  // there is asked for.
  if (Crc32(data) != GetU32(m->blocks, block * kBlockSize + 8)) {
    Refuse("is damaged (a part does not match its checksum)");
    return {};
  }

  std::vector<PostalAddress> found;
  for (size_t at = 0; at < data.size();) {
    // Entry lengths come from bytes within this block, so each one is checked before use.
    if (data.size() - at < kEntryHeadSize) {
      Refuse("is damaged (an entry is cut off)");
      return {};
    }
    const uint16_t last_four = GetU16(data, at);
    const uint16_t city = GetU16(data, at + 2);
    const size_t town_length = static_cast<unsigned char>(data[at + 4]);
    const size_t reading_length = static_cast<unsigned char>(data[at + 5]);
    const size_t next = at + kEntryHeadSize + town_length + reading_length;
    // Checking city < city_count lets the names below be read from the index without further
    // checks.
    if (next > data.size() || city >= m->city_count) {
      Refuse("is damaged (an entry points outside the table)");
      return {};
    }
    // Entries are sorted by their last four digits, so the scan stops once it passes the wanted
    // code. Several entries may share a code, and all of them are collected.
    if (last_four > wanted) break;
    if (last_four == wanted) {
      std::string_view names[4];
      const uint16_t prefecture = GetU16(m->cities, city * kCitySize);
      // The index was checked whole when the file opened.
      m->Name(GetU32(m->prefectures, prefecture * kPrefectureSize), &names[0]);
      m->Name(GetU32(m->prefectures, prefecture * kPrefectureSize + 4), &names[1]);
      m->Name(GetU32(m->cities, city * kCitySize + 4), &names[2]);
      m->Name(GetU32(m->cities, city * kCitySize + 8), &names[3]);
      const std::string_view town = data.substr(at + kEntryHeadSize, town_length);
      const std::string_view town_reading =
          data.substr(at + kEntryHeadSize + town_length, reading_length);
      // Readings are stored half-width and widened here. The order follows PostalAddress's fields:
      // names first, then readings.
      found.push_back({std::string(names[0]), std::string(names[2]), std::string(town),
                       WideKatakana(names[1]), WideKatakana(names[3]), WideKatakana(town_reading)});
    }
    at = next;
  }
  return found;
}

}  // namespace kakikomi
