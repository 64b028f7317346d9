/*
 * Reads from the text around a box the form of value the page asks for: the shape of a birth date,
 * whether a number takes hyphens, whether a name box accepts the nickname, and whether a
 * home-phone box wants the mobile number. Every scan steps through the text one character at a
 * time with CharLengthAt and tests digits, half or full width, with DigitAt. Word tables are
 * searched up to each table's `last` entry. A DateShape carries the marks and padding that
 * LetterShape reads, or that era words set, into DateIn, which builds the date from the profile's
 * year, month and day.
 */
#include "engine/text/asked_formats.h"

#include <cctype>
#include <string>

#include "engine/base/sjis_text.h"
#include "engine/text/address_fields.h"
#include "engine/text/label_text.h"
#include "engine/text/text_field_classifier.h"

namespace kakikomi {
namespace {

bool Holds(const std::string& text, const WordTable& words) {
  return words.FirstContainedIn(text) >= 0;
}

// The byte position of the character before `at`, or -1.
int CharBefore(const std::string& text, int at) {
  // In Shift_JIS a trail byte can equal a single-byte character's code, so the scan runs forward
  // from the start instead of stepping back one byte; at 0 it gives -1.
  int previous = -1;
  for (int i = 0; i < at; i += CharLengthAt(text, i)) previous = i;
  return previous;
}

// Where a hyphen character of the table begins at `at`, its length; else 0.
int HyphenAt(const std::string& text, int at, const CData& data) {
  // The first non-empty table entry found at `at` gives the length; empty entries are skipped.
  for (size_t i = 0; i < data.HyphenChars.size() && i <= data.HyphenChars.last; ++i) {
    const std::string& hyphen = data.HyphenChars[i];
    if (!hyphen.empty() && text.compare(at, hyphen.size(), hyphen) == 0)
      return static_cast<int>(hyphen.size());
  }
  return 0;
}

// Digits, a hyphen, digits: a number written with its hyphens.
bool HasHyphenatedNumber(const std::string& text, const CData& data) {
  for (int at = 0; at < static_cast<int>(text.size()); at += CharLengthAt(text, at)) {
    if (!DigitAt(text, at)) continue;
    const int after = at + CharLengthAt(text, at);
    const int hyphen = after < static_cast<int>(text.size()) ? HyphenAt(text, after, data) : 0;
    // One digit on each side is enough: "1-2" counts, and so does "03-1234" at its '3'.
    if (hyphen > 0 && DigitAt(text, after + hyphen)) return true;
  }
  return false;
}

// A mobile number's first digits standing alone in an example (090-1234-
// 5678, 09012345678), not inside a longer number.
bool ShowsMobileNumber(const std::string& text, const CData& data) {
  const WordTable& heads = data.MobileNumberHeads;
  for (size_t i = 0; i < heads.size() && i <= heads.last; ++i) {
    const std::string& head = heads[i];
    if (head.empty()) continue;
    // Every occurrence of each head is tried. A head with a digit or hyphen just before it lies
    // inside a longer number and is passed over; it counts only when a digit or hyphen follows it.
    for (int at = Find(text, head); at >= 0; at = Find(text, head, at + 1)) {
      const int next = at + static_cast<int>(head.size());
      const int before = CharBefore(text, at);
      if (DigitAt(text, before) || (before >= 0 && HyphenAt(text, before, data))) continue;
      if (DigitAt(text, next) ||
          (next < static_cast<int>(text.size()) && HyphenAt(text, next, data)))
        return true;
    }
  }
  return false;
}

// The digit at `at` (half or full width) as 0 to 9; DigitAt must hold.
int DigitValueAt(const std::string& text, int at) {
  const auto c = static_cast<unsigned char>(text[at]);
  // Full-width digits are 0x82 0x4F to 0x82 0x58 in Shift_JIS, so a full-width 7 (0x82 0x56) gives
  // 0x56 - 0x4F = 7.
  return c == 0x82 ? static_cast<unsigned char>(text[at + 1]) - 0x4F : c - '0';
}

// Japanese fixed-line numbers have ten digits; eleven are a mobile's. The
// page shows it by an example of eleven digits (01133335555 is no landline
// written whole) or by saying 11桁.
constexpr int kMobileDigits = 11;

bool AsksForElevenDigits(const std::string& text) {
  static const std::string digits_word = Sjis("桁");
  for (int at = 0; at < static_cast<int>(text.size());) {
    if (!DigitAt(text, at)) {
      at += CharLengthAt(text, at);
      continue;
    }
    const int start = at;
    int count = 0, value = 0;
    // The whole digit run is counted, but only its first two digits go into `value`, which is
    // enough to read the 11 of "11桁".
    for (; DigitAt(text, at); at += CharLengthAt(text, at), ++count)
      if (count < 2) value = value * 10 + DigitValueAt(text, at);
    // "09012345678" is counted as 11 digits beginning with 0 and matches. "11桁" matches by the
    // second test: its count is 2, its value 11, and 桁 follows.
    if (count == kMobileDigits && DigitValueAt(text, start) == 0) return true;
    if (count == 2 && value == kMobileDigits &&
        text.compare(at, digits_word.size(), digits_word) == 0)
      return true;
  }
  return false;
}

// A note after the box that asks for the mobile phone: 携帯電話番号をご記入
// ください, not (携帯可) or 携帯不可.
bool NoteAsksForMobile(const std::string& note, const CData& data) {
  static const std::string allowed = Sjis("可");
  // A refusal word anywhere rejects the note. After that, a mobile word followed closely by 可
  // marks a note that only allows a mobile, such as 携帯可.
  if (!Holds(note, data.MobileLabelWords) || Holds(note, data.RefusalWords)) return false;
  const WordTable& words = data.MobileLabelWords;
  for (size_t i = 0; i < words.size() && i <= words.last; ++i) {
    const int at = Find(note, words[i]);
    if (at < 0) continue;
    const std::string rest = note.substr(at + words[i].size());
    if (StartsNear(rest, allowed)) return false;
  }
  return true;
}

bool HasMobileNumber(const CData& data) {
  return !data.Mobile1.empty() || !data.Mobile2.empty() || !data.Mobile3.empty();
}

// A date's marks and padding, as a page shows them.
struct DateShape {
  bool era = false;
  std::string after_year, after_month, after_day;
  bool padded = false;
};

// The number decides and the text is what gets the zero: 3 with "3" gives "03", and 12 with "12"
// stays "12".
std::string Padded(int n, const std::string& text) { return n < 10 ? "0" + text : text; }

std::string DateIn(const DateShape& shape, const CData& data) {
  std::string year = data.YearHankaku;
  if (shape.era) {
    const int era = data.Era;
    // The era index must fall within both the table's used range and its size. Otherwise the date
    // comes back empty, which BirthDateAsked turns into nullopt.
    if (era < 0 || era > data.EraNames.last || static_cast<size_t>(era) >= data.EraNames.size())
      return {};
    year = data.EraNames[era] + data.EraYearHankaku;
  }
  const std::string month =
      shape.padded ? Padded(data.Month, data.MonthHankaku) : data.MonthHankaku;
  const std::string day = shape.padded ? Padded(data.Day, data.DayHankaku) : data.DayHankaku;
  return year + shape.after_year + month + shape.after_month + day + shape.after_day;
}

// Reads "yyyy年mm月dd日", "yyyy/mm/dd", "yyyy-m-d" from a lower-case text:
// the marks between the letters and whether month and day have two.
std::optional<DateShape> LetterShape(const std::string& text) {
  int at = Find(text, "yyyy");
  int letters = 4;
  if (at < 0) {
    at = Find(text, "yy");
    letters = 2;
  }
  if (at < 0) return std::nullopt;
  const std::string rest = text.substr(at + letters);
  const int m = Find(rest, "m");
  // At most three bytes may stand between the letters. Worked example: "yyyy年mm月dd日" leaves rest
  // "年mm月dd日", so m is 2 and after_year is 年. Then rest2 is "月dd日", d is 2, after_month is 月, and
  // 日 follows "dd".
  if (m < 0 || m > 3) return std::nullopt;
  DateShape shape;
  shape.after_year = rest.substr(0, m);
  const int months = rest.compare(m, 2, "mm") == 0 ? 2 : 1;
  const std::string rest2 = rest.substr(m + months);
  const int d = Find(rest2, "d");
  if (d < 0 || d > 3) return std::nullopt;
  shape.after_month = rest2.substr(0, d);
  const int days = rest2.compare(d, 2, "dd") == 0 ? 2 : 1;
  static const std::string day_mark = Sjis("日");
  if (rest2.compare(d + days, day_mark.size(), day_mark) == 0) shape.after_day = day_mark;
  // Month and day are padded together when either one is written with two letters.
  shape.padded = months == 2 || days == 2;
  return shape;
}

bool IsDateLetter(char c) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c == 'y' || c == 'm' || c == 'd';
}
bool IsLatinLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Whether the Latin word around `at` is made of date letters alone (yyyy,
// mm, d), not a word that holds them (birthday).
bool IsDateLetterAt(const std::string& text, int at) {
  // Only single-byte Latin letters count. The word is widened to its ends and must consist of y, m
  // and d alone, in either case.
  if (at < 0 || at >= static_cast<int>(text.size()) || !IsLatinLetter(text[at])) return false;
  int first = at, last = at;
  while (first > 0 && IsLatinLetter(text[first - 1])) --first;
  while (last + 1 < static_cast<int>(text.size()) && IsLatinLetter(text[last + 1])) ++last;
  for (int i = first; i <= last; ++i)
    if (!IsDateLetter(text[i])) return false;
  return true;
}

}  // namespace

std::optional<std::string> BirthDateAsked(const std::string& text, const CData& data) {
  // Lowering the case lets "YYYY/MM/DD" match the lower-case patterns.
  const std::string lower = ToLower(text);
  std::optional<DateShape> shape = LetterShape(lower);
  if (Holds(lower, data.EraFormatWords)) {
    // When era words appear and the letters gave no mark after the year, the date takes the 年月日
    // marks and keeps any padding the letters showed. In every era case the year is written as era
    // name plus era year.
    if (!shape || shape->after_year.empty()) {
      const bool padded = shape && shape->padded;
      shape = DateShape{};
      shape->after_year = Sjis("年");
      shape->after_month = Sjis("月");
      shape->after_day = Sjis("日");
      shape->padded = padded;
    }
    shape->era = true;
  }
  if (!shape) return std::nullopt;
  const std::string date = DateIn(*shape, data);
  if (date.empty()) return std::nullopt;
  return date;
}

// Each hyphen is dropped unless a digit, or a word made only of date letters, stands right before
// or after it. For example "a-b" becomes "ab", while "y-m" and "3-4" keep their hyphens.
std::string WithoutStrayHyphens(const std::string& text, const CData& data) {
  std::string out;
  for (int at = 0; at < static_cast<int>(text.size());) {
    const int hyphen = HyphenAt(text, at, data);
    const int step = hyphen > 0 ? hyphen : CharLengthAt(text, at);
    if (hyphen > 0) {
      const int before = CharBefore(text, at);
      const int after = at + hyphen;
      const bool dated = DigitAt(text, before) || DigitAt(text, after) ||
                         IsDateLetterAt(text, before) || IsDateLetterAt(text, after);
      if (!dated) {
        at += step;
        continue;
      }
    }
    out.append(text, at, step);
    at += step;
  }
  return out;
}

std::string PaddedKanjiDate(const CData& data) {
  DateShape shape;
  shape.after_year = Sjis("年");
  shape.after_month = Sjis("月");
  shape.after_day = Sjis("日");
  shape.padded = true;
  return DateIn(shape, data);
}

int NameKindAsked(int kind, const PageElementTable& table, const CData& data) {
  // Only a kanji-name box can become a nickname box, and only when the profile has a nickname and
  // the entry label holds an allowed word.
  if (kind != kTextNameKanji || data.NickName.empty()) return kind;
  const std::string label = table.EntryLabel;
  return Holds(label, data.NickNameAllowedWords) ? kTextNickName : kind;
}

int HyphensAsked(const PageElementTable& table, const CData& data) {
  // A hint in the text after the box wins. Failing that, the label's last segment gives 1 for a
  // no-hyphen word, 2 for a hyphenated number it shows, and otherwise 0, the same codes as
  // HyphenHint.
  const int after = HyphenHint(table.ControlLabels[1], data);
  if (after != 0) return after;
  const std::string label = LastSegment(table.ControlLabels[0]);
  if (Holds(label, data.NoHyphenWords)) return 1;
  return HasHyphenatedNumber(label, data) ? 2 : 0;
}

bool HyphenatedExampleShown(const PageElementTable& table, const CData& data) {
  return HasHyphenatedNumber(table.ControlLabels[1], data) ||
         HasHyphenatedNumber(LastSegment(table.ControlLabels[0]), data);
}

int PhoneKindAsked(int kind, const PageElementTable& table, const CData& data) {
  if (kind != kTextHomePhone) return kind;
  const std::string label = LastSegment(table.ControlLabels[0]);
  const std::string note = FirstSegment(table.ControlLabels[1]);
  // The number the user gave for the day, as the rules read 日中の連絡先.
  if (Holds(label, data.DaytimeReachWords) || Holds(note, data.DaytimeReachWords))
    return data.DaytimeContactIndex == 1 ? kTextMobilePhone : kTextHomePhone;
  // A box becomes a mobile box on the page's signals only when some part of the mobile number is
  // recorded; without one the box stays a home-phone box.
  if (!HasMobileNumber(data)) return kind;
  if (ShowsMobileNumber(label, data) || ShowsMobileNumber(note, data) ||
      NoteAsksForMobile(note, data) || AsksForElevenDigits(label) || AsksForElevenDigits(note))
    return kTextMobilePhone;
  return kind;
}

}  // namespace kakikomi
