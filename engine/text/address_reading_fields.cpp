#include "engine/text/address_reading_fields.h"

#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/data/kana_forms.h"
#include "engine/text/box_row.h"
#include "engine/text/text_field_classifier.h"

namespace kakikomi {
namespace {

// Phrases before a reading word, first match wins: the compound names of
// the city (市区町村 ends in the town word 村) and the names of a building
// come before the dictionary's single words.
struct PartPhrase {
  const char* phrase;
  AddressPart part;
};
constexpr PartPhrase kOwnPhrases[] = {
    {"市区町村", AddressPart::kCity},      {"区市町村", AddressPart::kCity},
    {"市町村", AddressPart::kCity},        {"市区郡", AddressPart::kCity},
    {"町域", AddressPart::kTown},          {"町名", AddressPart::kTown},
    {"町村", AddressPart::kTown},          {"建物名", AddressPart::kOther},
    {"マンション名", AddressPart::kOther}, {"ビル名", AddressPart::kOther},
};

struct PartTable {
  const WordTable Dictionary::*words;
  AddressPart part;
};
constexpr PartTable kDictionaryParts[] = {
    {&Dictionary::PrefectureLabelWords, AddressPart::kPrefecture},
    {&Dictionary::AddressLabelWords, AddressPart::kWhole},
    {&Dictionary::TownAreaWords, AddressPart::kOther},
    {&Dictionary::BanchiLabelWords, AddressPart::kOther},
    {&Dictionary::BuildingLabelWords, AddressPart::kOther},
    {&Dictionary::CityLabelWords, AddressPart::kCity},
    {&Dictionary::TownLabelWords, AddressPart::kTown},
};

// Characters a block number or building may hold and still be read as
// written: ASCII, half-width kana, full-width letters, digits and kana, and
// the marks that join them. A kanji has no reading here.
bool Readable(const std::string& text) {
  static const std::string marks = Sjis("ー－‐　・（）");
  for (size_t i = 0; i < text.size();) {
    const int n = CharLengthAt(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto trail = n == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
    const bool ok = n == 1 || lead == 0x82 || (lead == 0x83 && trail <= 0x96) ||
                    Contains(marks, std::string_view(text).substr(i, n));
    if (!ok) return false;
    i += n;
  }
  return true;
}

// The whole address read: prefecture, city and town, then the block number
// and the building as written where they hold no kanji (the reading ends
// before the first that does).
std::string WholeReading(const CData& data) {
  if (data.ToDouHuKenKana.empty() || data.ShiKuGunKana.empty() || data.ChouSonKana.empty())
    return {};
  std::string reading = data.ToDouHuKenKana + data.ShiKuGunKana + data.ChouSonKana;
  if (!Readable(data.BanChi)) return reading;
  reading += data.BanChi;
  if (!data.Building.empty() && Readable(data.Building)) reading += Sjis("　") + data.Building;
  return reading;
}

int CharCount(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) ++count;
  return count;
}

}  // namespace

std::optional<AddressPart> AddressPartRead(const std::string& label,
                                           const std::string& reading_word, const CData& data) {
  // 住所フリガナ, or 住所のフリガナ as a sentence says it.
  static const std::string of = Sjis("の");
  const auto reads = [&](const std::string& word) {
    return Contains(label, word + reading_word) || Contains(label, word + of + reading_word);
  };
  for (const PartPhrase& own : kOwnPhrases)
    if (reads(Sjis(own.phrase))) return own.part;
  for (const PartTable& table : kDictionaryParts) {
    const WordTable& words = data.*table.words;
    for (size_t i = 0; i < words.size() && i <= words.last; ++i)
      if (!words[i].empty() && reads(words[i])) return table.part;
  }
  return std::nullopt;
}

bool FillAddressReading(int mode, const AddressReadingAsk& ask, int index, PageElementTable& table,
                        const CData& data) {
  std::string reading;
  switch (ask.part) {
    case AddressPart::kWhole:
      reading = WholeReading(data);
      break;
    case AddressPart::kPrefecture:
      reading = data.ToDouHuKenKana;
      break;
    case AddressPart::kCity:
      reading = data.ShiKuGunKana;
      break;
    case AddressPart::kTown:
      reading = data.ChouSonKana;
      break;
    case AddressPart::kOther:
      break;
  }
  if (reading.empty()) return false;
  if (ask.script == ReadingScript::kHiragana) reading = HiraganaOf(reading);
  if (mode == kModeTextInput && index >= 0 && index < table.Slots(kCursorText)) {
    // A reading cut short by the box is a wrong reading.
    if (CharCount(reading) > TextMaxLength(table, index)) return false;
    table.TextValue[index] = reading;
    return true;
  }
  if (mode == kModeTextArea && index >= 0 && index < table.Slots(kCursorTextArea)) {
    table.TextAreaValue[index] = reading;
    return true;
  }
  return false;
}

}  // namespace kakikomi
