#include "engine/text/split_boxes.h"

#include <string>

#include "engine/base/sjis_text.h"
#include "engine/text/address_parts.h"
#include "engine/text/box_row.h"
#include "engine/text/label_text.h"

namespace kakikomi {
namespace {

// The most characters a part of a split item has: 4 digits of a postal code
// or a phone number's part, a 4-digit year.
constexpr int kPartLength = 5;
constexpr int kZipDigits = 7;
constexpr int kShortestPhone = 10;

// A box's maxlength, or -1 where the page sets none (tel inputs carry none).
int MaxLengthOf(int mode, int index, const PageElementTable& table) {
  if (mode != kBoxText) return -1;
  const int length = table.TextMaxLength[index];
  return length > 0 ? length : -1;
}

// Whether `count` boxes from `index` carry one name series that holds one of
// `words`: the same name with a different number in each.
bool NamedSeries(int mode, int index, int count, const WordTable& words,
                 const PageElementTable& table) {
  const std::string first = AttributeText(FieldName(table, mode, index));
  const std::string stem = NameSeriesStem(first);
  if (stem.empty() || stem == first || words.FirstContainedIn(stem) < 0) return false;
  for (int k = 1; k < count; ++k) {
    const std::string name = AttributeText(FieldName(table, mode, index + k));
    if (name == first || NameSeriesStem(name) != stem) return false;
  }
  return true;
}

bool Between(int length, int low, int high) { return length >= low && length <= high; }

}  // namespace

RowSays PostalCodeRow(int mode, int index, const PageElementTable& table, const CData& data) {
  if (!BoxRow(table, mode, index, 1)) return RowSays::kNothing;
  const int first = MaxLengthOf(mode, index, table);
  const int second = MaxLengthOf(mode, index + 1, table);
  // A second box that holds seven digits, or is named for the address, is
  // no part of the code; neither is a box after a first one that holds
  // seven, unless their names make them one series (yubin01, yubin02).
  const AddressPartWords next =
      AddressPartsOfName(AttributeText(FieldName(table, mode, index + 1)), data);
  if (second >= kZipDigits || next.start != kPieceNone || next.rest) return RowSays::kWhole;
  if (first == 3 && second == 4) return RowSays::kSplit;
  if (NamedSeries(mode, index, 2, data.ZipAttrWords, table)) return RowSays::kSplit;
  if (first >= kZipDigits) return RowSays::kWhole;
  return RowSays::kNothing;
}

RowSays PhoneRow(int mode, int index, const PageElementTable& table, const CData& data) {
  if (!BoxRow(table, mode, index, 2)) return RowSays::kNothing;
  const int first = MaxLengthOf(mode, index, table);
  if (first >= kShortestPhone) return RowSays::kWhole;
  bool short_parts = true;
  for (int k = 0; k < 3; ++k)
    short_parts = short_parts && Between(MaxLengthOf(mode, index + k, table), 2, kPartLength);
  if (short_parts) return RowSays::kSplit;
  if (NamedSeries(mode, index, 3, data.TelLabelWords, table)) return RowSays::kSplit;
  return RowSays::kNothing;
}

RowSays BirthDateRow(int mode, int index, const PageElementTable& table, const CData& data) {
  if (!BoxRow(table, mode, index, 2)) return RowSays::kNothing;
  const int year = MaxLengthOf(mode, index, table);
  if (year >= 8) return RowSays::kWhole;
  if (year == 4 && Between(MaxLengthOf(mode, index + 1, table), 1, 2) &&
      Between(MaxLengthOf(mode, index + 2, table), 1, 2))
    return RowSays::kSplit;
  if (NamedSeries(mode, index, 3, data.BirthAttrWords, table)) return RowSays::kSplit;
  // birth_year, birth_month, birth_day: each name holds its own part's word
  // and no other's (生年月日２ holds all three).
  const WordTable* parts[] = {&data.YearBoxWords, &data.MonthBoxWords, &data.DayBoxWords};
  for (int k = 0; k < 3; ++k) {
    const std::string name = AttributeText(FieldName(table, mode, index + k));
    for (int part = 0; part < 3; ++part)
      if ((parts[part]->FirstContainedIn(name) >= 0) != (part == k)) return RowSays::kNothing;
  }
  return RowSays::kSplit;
}

}  // namespace kakikomi
