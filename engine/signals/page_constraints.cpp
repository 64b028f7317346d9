#include "engine/signals/page_constraints.h"

#include <regex>
#include <utility>
#include <vector>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

// A whole number without its hyphens is still the same number only when it
// is long: a postal code or a phone number, not a block number like 1-2-3.
constexpr int kRunTogetherDigits = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text, size_t from, size_t count) {
  if (from + count > text.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

int Number(std::string_view text, size_t from, size_t count) {
  int number = 0;
  for (size_t i = from; i < from + count; ++i) number = number * 10 + (text[i] - '0');
  return number;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// YYYY-MM (at least four year digits, as browsers take them).
bool IsMonthString(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash < 4 || !AllDigits(text, 0, dash)) return false;
  if (text.size() != dash + 3 || !AllDigits(text, dash + 1, 2)) return false;
  const int month = Number(text, dash + 1, 2);
  return Number(text, 0, dash) > 0 && month >= 1 && month <= 12;
}

bool IsDateString(std::string_view text) {
  if (text.size() < 10 || !IsMonthString(text.substr(0, text.size() - 3))) return false;
  const size_t day_at = text.size() - 2;
  if (text[day_at - 1] != '-' || !AllDigits(text, day_at, 2)) return false;
  const size_t dash = text.find('-');
  const int day = Number(text, day_at, 2);
  return day >= 1 && day <= DaysIn(Number(text, 0, dash), Number(text, dash + 1, 2));
}

// A valid floating-point number: -?digits(.digits)?(e[+-]?digits)?
bool IsNumberString(std::string_view text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

bool IsLabelChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-';
}

// The HTML standard's valid e-mail address: a local part of the allowed
// marks, "@", and labels of letters, digits and inner hyphens.
bool IsMailAddress(std::string_view text) {
  static constexpr std::string_view kLocalMarks = ".!#$%&'*+/=?^_`{|}~-";
  const size_t at = text.find('@');
  if (at == 0 || at == std::string_view::npos) return false;
  for (size_t i = 0; i < at; ++i) {
    const char c = text[i];
    if (!IsLabelChar(c) && kLocalMarks.find(c) == std::string_view::npos) return false;
  }
  std::string_view domain = text.substr(at + 1);
  while (true) {
    const size_t dot = domain.find('.');
    const std::string_view label = domain.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    for (char c : label)
      if (!IsLabelChar(c)) return false;
    if (dot == std::string_view::npos) return true;
    domain = domain.substr(dot + 1);
  }
}

// The check a browser applies to a value a script sets in a typed box.
bool TypeAccepts(std::string_view type, std::string_view value) {
  if (type == "date") return IsDateString(value);
  if (type == "month") return IsMonthString(value);
  if (type == "number") return IsNumberString(value);
  if (type == "email") return IsMailAddress(value);
  // Week, time, colour and the like take nothing the profile holds.
  return !IsTypedBox(type);
}

int CharacterCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) ++count;
  return count;
}

// UTF-8 as the code points a pattern is matched against.
std::wstring CodePoints(std::string_view utf8) {
  std::wstring out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    wchar_t point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(point);
    i += length;
  }
  return out;
}

// Whether the whole value matches the pattern. A pattern this engine cannot
// read is ignored, as a browser ignores one it cannot compile.
bool MatchesPattern(const std::string& pattern, const std::string& value) {
  if (pattern.empty()) return true;
  std::wregex compiled;
  try {
    compiled = std::wregex(L"(?:" + CodePoints(SjisToUtf8(pattern)) + L")", std::regex::ECMAScript);
  } catch (const std::regex_error&) {
    return true;
  }
  try {
    return std::regex_match(CodePoints(SjisToUtf8(value)), compiled);
  } catch (const std::regex_error&) {
    return false;  // too complex to decide: not written
  }
}

bool OnlyHalfWidthDigits(std::string_view text) {
  return !text.empty() && AllDigits(text, 0, text.size());
}

// The forms a value may be written in, most faithful first.
class ValueForms {
 public:
  ValueForms(const std::string& value, const CData& data) : data_(data) {
    Add(value);
    const std::string number = WithoutPostMark(value);
    if (const int digits = DigitCount(number); digits > 0) {
      digits_ = HalfWidth(Without(number, true, true));
      Add(number);
      Add(HalfWidth(number));
      if (digits >= kRunTogetherDigits) {
        Add(Without(number, /*hyphens=*/true, /*spaces=*/true));
        Add(HalfWidth(Without(number, true, true)));
      }
      return;
    }
    if (IsMailAddress(value)) return;  // an address is written as it is or not at all
    Add(Without(value, false, true));
    // Only its part: the address without the building, which a short box
    // cannot hold after it.
    const std::string& building = data.Building;
    if (!building.empty() && value.size() > building.size() &&
        value.compare(value.size() - building.size(), building.size(), building) == 0) {
      std::string rest = value.substr(0, value.size() - building.size());
      for (const std::string& space : {std::string(" "), Sjis("　")})
        while (rest.size() >= space.size() &&
               rest.compare(rest.size() - space.size(), space.size(), space) == 0)
          rest.resize(rest.size() - space.size());
      if (!rest.empty()) {
        Add(rest);
        Add(Without(rest, false, true));
      }
    }
  }
  const std::vector<std::string>& forms() const { return forms_; }
  // A number's digits run together in half width; empty for other values.
  const std::string& digits() const { return digits_; }

 private:
  void Add(std::string form) {
    if (form.empty()) return;
    for (const std::string& known : forms_)
      if (known == form) return;
    forms_.push_back(std::move(form));
  }
  static std::string WithoutPostMark(const std::string& value) {
    static const std::string kPostMark = Sjis("〒");
    return value.compare(0, kPostMark.size(), kPostMark) == 0 ? value.substr(kPostMark.size())
                                                              : value;
  }
  bool IsHyphen(std::string_view text, size_t at, size_t* length) const {
    for (size_t i = 0; i <= data_.HyphenChars.last && i < data_.HyphenChars.size(); ++i) {
      const std::string& hyphen = data_.HyphenChars[i];
      if (!hyphen.empty() && text.substr(at, hyphen.size()) == hyphen) {
        *length = hyphen.size();
        return true;
      }
    }
    return false;
  }
  static bool IsSpace(std::string_view text, size_t at, size_t* length) {
    static const std::string kWideSpace = Sjis("　");
    *length = text[at] == ' ' ? 1 : text.substr(at, kWideSpace.size()) == kWideSpace ? 2 : 0;
    return *length > 0;
  }
  int DigitValue(std::string_view text, size_t at, size_t* length) const {
    if (IsDigit(text[at])) {
      *length = 1;
      return text[at] - '0';
    }
    const WordTable& wide = data_.FullWidthDigits;
    for (size_t d = 0; d <= wide.last && d < wide.size() && d < 10; ++d) {
      if (!wide[d].empty() && text.substr(at, wide[d].size()) == wide[d]) {
        *length = wide[d].size();
        return static_cast<int>(d);
      }
    }
    return -1;
  }
  // The digits of a number written in either width and joined by hyphens or
  // spaces (a postal code, a phone number, a block number); 0 for any other
  // text.
  int DigitCount(std::string_view text) const {
    int digits = 0;
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
      if (DigitValue(text, i, &length) >= 0)
        ++digits;
      else if (!IsHyphen(text, i, &length) && !IsSpace(text, i, &length))
        return 0;
    }
    return digits;
  }
  std::string Without(std::string_view text, bool hyphens, bool spaces) const {
    std::string out;
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
      length = CharLengthAt(text, i);
      size_t mark = 0;
      if (hyphens && IsHyphen(text, i, &mark)) {
        length = mark;
        continue;
      }
      if (spaces && IsSpace(text, i, &mark)) {
        length = mark;
        continue;
      }
      out.append(text.substr(i, length));
    }
    return out;
  }
  // Full-width digits and hyphens in half width.
  std::string HalfWidth(std::string_view text) const {
    std::string out;
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
      const int digit = DigitValue(text, i, &length);
      if (digit >= 0) {
        out.push_back(static_cast<char>('0' + digit));
      } else if (IsHyphen(text, i, &length)) {
        out.push_back('-');
      } else {
        length = CharLengthAt(text, i);
        out.append(text.substr(i, length));
      }
    }
    return out;
  }

  const CData& data_;
  std::vector<std::string> forms_;
  std::string digits_;
};

}  // namespace

PageConstraints ConstraintsOf(const FormControl& control) {
  PageConstraints constraints;
  const ControlStatements stated = control.Statements();
  if (control.Tag() == ControlTag::kInput) constraints.type = control.Type();
  constraints.max_length = control.MaxLength();
  constraints.pattern = stated.pattern;
  constraints.digits = constraints.type == "number" || ToLower(stated.input_mode) == "numeric";
  constraints.read_only = stated.read_only && control.Tag() != ControlTag::kSelect;
  return constraints;
}

bool Accepts(const PageConstraints& constraints, const std::string& value) {
  if (constraints.read_only) return false;
  if (!TypeAccepts(constraints.type, value)) return false;
  if (constraints.digits && !OnlyHalfWidthDigits(value)) return false;
  if (constraints.max_length >= 0 && CharacterCount(value) > constraints.max_length) return false;
  return MatchesPattern(constraints.pattern, value);
}

std::optional<std::string> FitValue(const PageConstraints& constraints, const std::string& value,
                                    const CData& data) {
  const ValueForms forms(value, data);
  for (const std::string& form : forms.forms())
    if (Accepts(constraints, form)) return form;
  // A phone number the page refuses in every form (a box for eleven digits
  // and a ten-digit home number): the user's other number, where it fits.
  const std::pair<const std::string*, const std::string*> numbers[] = {
      {&data.TelPlain, &data.MobileHyphen}, {&data.MobilePlain, &data.TelHyphen}};
  for (const auto& [own, other] : numbers) {
    if (own->empty() || other->size() < 3 || forms.digits() != *own) continue;
    const ValueForms other_forms(*other, data);
    for (const std::string& form : other_forms.forms())
      if (Accepts(constraints, form)) return form;
  }
  return std::nullopt;
}

bool IsTypedBox(std::string_view type) {
  return type == "date" || type == "month" || type == "number" || type == "email" ||
         type == "week" || type == "time" || type == "datetime-local" || type == "color" ||
         type == "range";
}

std::optional<std::string> TypedBirthValue(std::string_view type, const CData& data) {
  if (data.Year <= 0 || data.Year > 9999 || data.Month < 1 || data.Month > 12) return std::nullopt;
  auto padded = [](int number, size_t width) {
    std::string text = std::to_string(number);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
  };
  const std::string month = padded(data.Year, 4) + "-" + padded(data.Month, 2);
  if (type == "month") return month;
  if (type != "date" || data.Day < 1 || data.Day > DaysIn(data.Year, data.Month))
    return std::nullopt;
  return month + "-" + padded(data.Day, 2);
}

}  // namespace kakikomi
