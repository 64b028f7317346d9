/*
 * Checks and splits the add dialog's values without widgets. UnstorableInput finds the first box
 * the stores cannot keep. SplitMailAddress and SplitWholeCode cut pasted whole values into their
 * boxes. InputProblem reports the first value of a filled form that breaks its format, checking
 * mail addresses, then the postal code, the phones and the birth date, so its message is about the
 * earliest problem. DigitRuns does the reading for whole codes, walking the UTF-8 text code point
 * by code point.
 */
#include "app/main/profile_input_checks.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "engine/base/sjis_text.h"
#include "engine/base/unstorable_text.h"

namespace kakikomi::app {
namespace {

// What people put between the parts of a code: dashes of every width and
// kind, spaces, and the brackets of "03(1234)5678". The postal mark is
// dropped.
constexpr std::string_view kSeparators[] = {"-", "－", "ー", "ｰ",  "‐", "‑", "–",  "—",
                                            "―", "−",  " ",  "　", "(", ")", "（", "）"};
// A dropped character neither ends a run nor is kept, so "〒160-0023" reads as "160" and "0023".
constexpr std::string_view kDropped[] = {"〒"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty box does not count as digits.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The runs of digits of `utf8`, full-width ones made half-width; nothing
// when it holds anything but digits and separators.
std::optional<std::vector<std::string>> DigitRuns(const std::string& utf8) {
  std::vector<std::string> runs;
  bool in_run = false;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t code_point;
    // The byte length it reports moves pos to the next character, so multi-byte dashes and
    // full-width digits are compared whole.
    const size_t length = DecodeUtf8At(utf8, pos, &code_point);
    const std::string_view character = std::string_view(utf8).substr(pos, length);
    pos += length;
    char digit = 0;
    if (code_point >= '0' && code_point <= '9') digit = static_cast<char>(code_point);
    // Full-width digits map by offset: U+FF13 becomes '3'.
    if (code_point >= 0xFF10 && code_point <= 0xFF19)
      digit = static_cast<char>('0' + code_point - 0xFF10);
    if (digit != 0) {
      // A digit after a separator, or at the start, opens a new run: "03-1234-5678" gives "03",
      // "1234" and "5678".
      if (!in_run) runs.emplace_back();
      runs.back() += digit;
      in_run = true;
    } else if (std::find(std::begin(kSeparators), std::end(kSeparators), character) !=
               std::end(kSeparators)) {
      in_run = false;
    } else if (std::find(std::begin(kDropped), std::end(kDropped), character) ==
               std::end(kDropped)) {
      // Any other character, such as a letter, rejects the whole text.
      return std::nullopt;
    }
  }
  return runs;
}

// An account (printable ASCII but the at sign) or a domain (letters,
// digits, hyphens, and dots between labels).
bool MailPart(const std::string& text, bool domain) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool printable = c > ' ' && c < 0x7F && c != '@';
    const bool host =
        IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
    if (!(domain ? host : printable)) return false;
  }
  // A domain needs a dot that is neither first nor last, and no empty label: "example.jp" passes,
  // while "jp" and "example..jp" fail.
  return !domain || (text.find('.') != std::string::npos && text.front() != '.' &&
                     text.back() != '.' && text.find("..") == std::string::npos);
}

// Gregorian rule: 1900 is not a leap year, but 2000 is.
bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Callers must pass a month from 1 to 12. InputProblem ensures this by testing the month before
  // calling here.
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

std::string Label(int text) { return kProfileTexts[text].label; }

}  // namespace

std::optional<std::string> UnstorableInput(const std::array<std::string, kProfileTextCount>& utf8) {
  // Boxes are checked in stored order, and the first one with problem characters gives the
  // message.
  for (int i = 0; i < kProfileTextCount; ++i)
    if (const auto lacking = UnstorableCharacters(utf8[i]); !lacking.empty())
      return UnstorableMessage(Label(i), lacking);
  return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> SplitMailAddress(const std::string& utf8) {
  size_t at = utf8.find('@');
  size_t length = 1;
  // An absent "＠" gives npos, which is never below at, so the full-width sign wins only when it
  // comes first. In UTF-8, "＠" is three bytes long.
  if (const size_t wide = utf8.find("＠"); wide < at) {
    at = wide;
    length = std::string_view("＠").size();
  }
  if (at == std::string::npos) return std::nullopt;
  // "taro＠example.jp" gives "taro" and "example.jp".
  return std::make_pair(utf8.substr(0, at), utf8.substr(at + length));
}

std::optional<std::vector<std::string>> SplitWholeCode(const std::string& utf8, bool postal) {
  auto runs = DigitRuns(utf8);
  if (!runs) return std::nullopt;
  if (postal) {
    // One run of seven is cut 3 + 4: "〒1600023" gives "160" and "0023".
    if (runs->size() == 1 && (*runs)[0].size() == 7)
      return std::vector<std::string>{(*runs)[0].substr(0, 3), (*runs)[0].substr(3)};
    if (runs->size() == 2 && (*runs)[0].size() == 3 && (*runs)[1].size() == 4) return runs;
    return std::nullopt;
  }
  // Each run can hold at most five digits. For example, "03(1234)5678" passes as three runs, while
  // "0312345678" is a single run and is rejected.
  const bool parts_fit = std::all_of(runs->begin(), runs->end(),
                                     [](const std::string& run) { return run.size() <= 5; });
  if (runs->size() == 3 && parts_fit) return runs;
  return std::nullopt;
}

// Positions before kBirthYearSeparator add 1899, so position 1 gives 1900; positions from the
// separator on add one less.
int BirthYearAt(int position) { return position + (position < kBirthYearSeparator ? 1899 : 1898); }

std::optional<std::string> InputProblem(const UserForm& form, CalendarDate today) {
  const auto& t = form.texts;
  for (const auto& [account, domain] : kMailBoxes) {
    if (t[account].empty() && t[domain].empty()) continue;  // the optional mobile address
    if (!MailPart(t[account], false) || !MailPart(t[domain], true))
      return "”" + Label(account) + "” を半角英数字で正しく入力してください";
  }
  // Both postal boxes must be ASCII digits of exactly 3 and 4 characters.
  if (!(AllDigits(t[kZipBoxes[0]]) && t[kZipBoxes[0]].size() == 3 && AllDigits(t[kZipBoxes[1]]) &&
        t[kZipBoxes[1]].size() == 4))
    return "”" + Label(kZipBoxes[0]) + "” は3桁と4桁の数字で入力してください";
  for (const auto& boxes : kPhoneBoxes) {
    std::string number;
    bool digits = true;
    for (int box : boxes) {
      number += t[box];
      // The check joins each phone's three boxes, then tests the joined number, so the split
      // between the boxes does not matter.
      digits &= AllDigits(t[box]);
    }
    if (number.empty()) continue;  // fax and mobile are optional
    // Every number dialled within Japan starts with 0 and has 10 digits, 11
    // for mobile, IP and some free-dial numbers.
    if (!digits || number[0] != '0' || number.size() < 10 || number.size() > 11)
      return "”" + Label(boxes[0]) + "” は0で始まる10桁か11桁の数字で入力してください";
  }
  const auto& c = form.choices;
  const int year = BirthYearAt(c[kChoiceBirthYear]);
  const int month = c[kChoiceBirthMonth], day = c[kChoiceBirthDay];
  // Short-circuiting skips DaysInMonth for a month outside 1-12. A day such as 29 February 1900 is
  // rejected because 1900 has no leap day.
  const bool real = month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
  // A today.year of 0 means no date is known, and the future check is skipped. The tuples compare
  // year, then month, then day.
  const bool future = today.year > 0 && std::make_tuple(year, month, day) >
                                            std::make_tuple(today.year, today.month, today.day);
  if (!real || future) return std::string("”生年月日” に実在する日付を入力してください");
  return std::nullopt;
}

}  // namespace kakikomi::app
