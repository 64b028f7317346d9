#include "engine/text/birth_fields.h"

#include <optional>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/data/birth_date_text.h"
#include "engine/text/asked_formats.h"
#include "engine/text/box_row.h"
#include "engine/text/field_codes.h"
#include "engine/text/label_text.h"
#include "engine/text/split_boxes.h"

namespace kakikomi {
namespace {

// Marks that follow a year box and a month box.
const std::vector<std::string>& YearMarks() {
  static const std::vector<std::string> marks = {Sjis("年"), "/",        Sjis("／"), "-",
                                                 Sjis("－"), Sjis("ー"), Sjis("―")};
  return marks;
}
const std::vector<std::string>& MonthMarks() {
  static const std::vector<std::string> marks = {Sjis("月"), "/",        Sjis("／"), "-",
                                                 Sjis("－"), Sjis("ー"), Sjis("―")};
  return marks;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (StartsNear(text, word)) return true;
  return false;
}

// Words that begin with 年 without closing a year.
const std::vector<std::string>& AgeWords() {
  static const std::vector<std::string> words = {Sjis("年齢"), Sjis("年代"), Sjis("年令")};
  return words;
}
// Whether the text after a box begins with the label of another date field,
// whose 年 and 月 close nothing of this box.
bool BeginsWithNextBirthLabel(const std::string& after) {
  return StartsNear(after, Sjis("生年月日"));
}

// A western year written out in an example: its century.
const std::vector<std::string>& CenturyWords() {
  static const std::vector<std::string> words = {"19", Sjis("１９"), "20", Sjis("２０")};
  return words;
}

bool EndsWithWord(const std::string& text, const std::string& word) {
  return !word.empty() && EndsNear(text, word);
}

// Whether the label ends in the name of the birth date's era.
bool LabelEndsInEra(const std::string& label, const CData& data) {
  const int era = data.Era;
  if (era < 0 || era > data.EraNames.last || era >= static_cast<int>(data.EraNames.size()))
    return false;
  return EndsWithWord(label, data.EraNames[era]);
}

// Whether the label ends in the century of the birth year (19, １９): the
// box then wants the last two digits.
bool LabelEndsInCentury(const std::string& label, const CData& data) {
  return EndsWithWord(label, Left(data.YearHankaku, 2)) ||
         EndsWithWord(label, Left(data.YearZenkaku, 4));
}

// Found at a byte position above 0: an example that starts with the mark is
// no example of a date.
bool FoundAfterStart(const std::string& text, const std::string& word) {
  return Find(text, word) > 0;
}

// A shape an example shows beside the stored formats: 1975年04月09日.
constexpr int kPaddedKanjiShape = 100;

// One text's hint at the date format, or -1 when it shows none.
int FormatShownBy(std::string text, const CData& data) {
  text = ReplaceAll(text, Sjis("生年月日"), "");
  if (FoundAfterStart(text, "/") || FoundAfterStart(text, Sjis("／"))) {
    for (const char* padded : {"/0", "／0", "／０"})
      if (FoundAfterStart(text, Sjis(padded))) return 0;
    return 1;
  }
  if (FoundAfterStart(text, Sjis("年")) && FoundAfterStart(text, Sjis("月"))) {
    // A leading zero in an example written with 年 and 月 (1975年04月09日)
    // asks for the padded date with its marks, not the digits run together.
    for (int digit = 0; digit <= 9; ++digit) {
      const std::string full =
          digit < static_cast<int>(data.FullWidthDigits.size()) ? data.FullWidthDigits[digit] : "";
      if (FoundAfterStart(text, "0" + std::to_string(digit)) ||
          (!full.empty() && FoundAfterStart(text, Sjis("０") + full)))
        return kPaddedKanjiShape;
    }
    return 5;
  }
  const bool mentions_mail = Contains(text, Sjis("メール")) || Contains(text, "e-m");
  for (size_t i = 0; i <= data.HyphenChars.last && i < data.HyphenChars.size(); ++i) {
    const std::string& hyphen = data.HyphenChars[i];
    if (FoundAfterStart(text, hyphen + "0") || FoundAfterStart(text, hyphen + Sjis("０"))) return 2;
    if (Contains(text, hyphen) && !mentions_mail) return 3;
  }
  if (Contains(text, ".0")) return 6;
  for (const std::string& century : CenturyWords())
    if (Contains(text, century)) return 4;
  return -1;
}

// The year piece a box of a row asks for, given that the text after it
// begins with a year mark.
int YearPieceOfRow(const std::string& label, const PageElementTable& table, const CData& data) {
  if (table.LastFieldCode == kFieldEra || LabelEndsInEra(label, data)) return kBirthEraYear;
  if (LabelEndsInCentury(label, data)) return kBirthTwoDigitYear;
  return kBirthWesternYear;
}

// What a box asks for when it was recognised by its own label.
int PieceAskedFor(int mode, const std::string& label, int index, const PageElementTable& table,
                  const CData& data) {
  const std::string& after = table.ControlLabels[1];
  const std::string& before = table.ControlLabels[0];
  if (BoxRow(table, mode, index, 1)) {
    if (BeginsWithNextBirthLabel(after)) return kBirthWholeDate;
    // 年齢, 年代 and 年令 begin with 年 but close no year.
    if (StartsWithAny(after, YearMarks()) && !StartsWithAny(after, AgeWords()))
      return YearPieceOfRow(label, table, data);
    return StartsNear(after, Sjis("月")) ? kBirthMonth : kBirthWholeDate;
  }
  int piece = kBirthWholeDate;
  if (StartsNear(after, Sjis("年")) || EndsNear(before, Sjis("西暦"))) piece = kBirthWesternYear;
  if (table.LastFieldCode == kFieldEra || LabelEndsInEra(label, data)) piece = kBirthEraYear;
  if (LabelEndsInCentury(label, data)) piece = kBirthTwoDigitYear;
  if (StartsWithAny(after, AgeWords()) || BeginsWithNextBirthLabel(after)) piece = kBirthWholeDate;
  return piece;
}

}  // namespace

int FillBirth(int mode, int part, const std::string& label, int index, PageElementTable& table,
              const CData& data) {
  // Only text and tel boxes take a piece of the date.
  if ((mode != kBoxText && mode != kBoxTel) || BoxPosition(table, mode, index) < 0)
    return kBirthNothing;

  // A row of three boxes the page shows as year, month and day by their
  // sizes or names takes the three parts at once.
  if (part == kBirthWholeDate && BirthDateRow(mode, index, table, data) == RowSays::kSplit) {
    const int year = YearPieceOfRow(label, table, data);
    const std::string year_text = year == kBirthEraYear        ? data.EraYearHankaku
                                  : year == kBirthTwoDigitYear ? Mid(data.YearHankaku, 2, 2)
                                                               : data.YearHankaku;
    RecordRow(table, mode, index, {year_text, data.MonthHankaku, data.DayHankaku});
    return kBirthWholeDate;
  }

  int piece = kBirthNothing;
  if (part == kBirthMonth)
    piece = StartsWithAny(table.ControlLabels[1], MonthMarks()) ? kBirthMonth : kBirthNothing;
  else if (part == kBirthDay)
    piece = kBirthDay;
  else if (part == kBirthWholeDate)
    piece = PieceAskedFor(mode, label, index, table, data);

  std::string value;
  switch (piece) {
    case kBirthWholeDate:
      value = FormatBirthDate(table.ControlLabels[1], table.ControlLabels[0], data);
      break;
    case kBirthWesternYear:
      value = data.YearHankaku;
      break;
    case kBirthEraYear:
      value = data.EraYearHankaku;
      break;
    case kBirthTwoDigitYear:
      value = Mid(data.YearHankaku, 2, 2);
      break;
    case kBirthMonth:
      value = data.MonthHankaku;
      break;
    case kBirthDay:
      value = data.DayHankaku;
      break;
    default:
      return kBirthNothing;
  }
  BoxValue(table, mode, index) = value;
  return piece;
}

std::string FormatBirthDate(const std::string& after, const std::string& before,
                            const CData& data) {
  // The text after the box (where examples stand) first, then the label;
  // in each, a form the page asks for in words (read in the piece of text
  // next to the box only) before the marks it shows.
  // Text after the box that opens with the next field's 生年月日 says
  // nothing of this box.
  const std::string near_texts[] = {FirstSegment(after), LastSegment(before)};
  int pass = 0;
  for (const std::string* text : {&after, &before}) {
    if (pass == 0 && BeginsWithNextBirthLabel(after)) {
      ++pass;
      continue;
    }
    if (const std::optional<std::string> asked = BirthDateAsked(near_texts[pass++], data))
      return *asked;
    const int format = FormatShownBy(WithoutStrayHyphens(*text, data), data);
    if (format == kPaddedKanjiShape) return PaddedKanjiDate(data);
    if (format >= 0) return BirthDateText(format, data);
  }
  return BirthDateText(data.BirthFormat, data);
}

}  // namespace kakikomi
