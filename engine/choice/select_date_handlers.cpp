#include "engine/choice/select_date_handlers.h"

#include <algorithm>

#include "engine/base/sjis_text.h"
#include "engine/choice/option_list.h"
#include "engine/choice/select_field_codes.h"

namespace kakikomi {
namespace {

// The words of an age option that bound its range.
struct AgeWords {
  std::string or_more = Sjis("以上");
  std::string under = Sjis("未満");
  std::string or_less = Sjis("以下");
  std::string or_more_ranged = Sjis("以上～");
  std::string decade = Sjis("代");
  std::string first_half = Sjis("前半");
};
const AgeWords& Words() {
  static const AgeWords words;
  return words;
}

// Both forms of every age, made once per list.
struct AgeNumbers {
  explicit AgeNumbers(const CData& data) {
    for (int n = 0; n < 100; ++n) {
      half[n] = HalfWidthNumber(n);
      full[n] = FullWidthNumber(n, data);
    }
  }
  bool In(const std::string& text, int n) const {
    return Contains(text, half[n]) || Contains(text, full[n]);
  }
  std::array<std::string, 100> half, full;
};

// Position of the first range mark, tried in table order, or -1.
int FirstRangeMark(const std::string& text, const CData& data) {
  for (size_t i = 0; i < data.RangeMarks.size() && i <= data.RangeMarks.last; ++i) {
    const int at = Find(text, data.RangeMarks[i]);
    if (at >= 0) return at;
  }
  return -1;
}

}  // namespace

std::string HalfWidthNumber(int n) { return std::to_string(n); }

std::string FullWidthNumber(int n, const CData& data) {
  std::string out;
  for (char c : std::to_string(n)) {
    const std::string* digit =
        c >= '0' && c <= '9' ? EntryAt(data.FullWidthDigits, c - '0') : nullptr;
    out += digit ? *digit : std::string(1, c);
  }
  return out;
}

AgeTable MapAgesToOptions(std::vector<std::string> options, bool decade_unit_after,
                          const CData& data) {
  const AgeWords& w = Words();
  const AgeNumbers numbers(data);
  AgeTable ages;
  ages.fill(-1);
  // An option index past 127 cannot be held; its ages stay without option.
  auto claim = [&ages](int low, int high, int option) {
    const int8_t value = option <= 127 ? static_cast<int8_t>(option) : -1;
    for (int age = std::max(low, 0); age <= std::min(high, 99); ++age) ages[age] = value;
  };

  // Ages under 10 are never searched: floor starts at 10 and only rises.
  int floor = 10;
  bool done = false;
  for (int k = 0; k < static_cast<int>(options.size()) && !done; ++k) {
    std::string& text = options[k];
    bool ranged = false;
    // The largest number an option holds ends its scan; the ranges claimed
    // for the numbers above it are overwritten by the options that follow.
    for (int n = 99; n >= floor; --n) {
      const bool found = numbers.In(text, n);
      if (found) {
        claim(n, n, k);
        floor = n;
      } else {
        ages[n] = -1;
      }
      const int mark = FirstRangeMark(text, data);
      // "20歳以上30歳未満" is a range: from here on it reads "20歳以上～30歳未満".
      if (!ranged) {
        const int or_more = Find(text, w.or_more);
        if (or_more >= 0 && Find(text, w.under, or_more) >= 0) {
          text = ReplaceAll(text, w.or_more, w.or_more_ranged);
          ranged = true;
        }
      }

      if (mark >= 0) {
        if (!found) continue;
        const std::string after = text.substr(mark), before = text.substr(0, mark);
        int upper = numbers.In(after, n) ? n : 99;
        // "～30歳未満" stops below 30, which the next option then claims.
        if (upper == n && Contains(after, w.under)) {
          ages[n] = -1;
          upper = n - 1;
        }
        int low = 0;
        for (int m = n; m >= 0; --m) {
          if (numbers.In(before, m)) {
            low = m;
            break;
          }
        }
        if (low <= upper) {
          claim(low, upper, k);
          floor = upper + 1;
        }
      } else if (Contains(text, w.or_less)) {
        claim(0, n, k);
      } else if (Contains(text, w.under)) {
        if (!Contains(text, w.or_more) && n >= 1) claim(0, n - 1, k);
      } else if (Contains(text, w.or_more)) {
        claim(n, 99, k);
        done = true;
      } else if ((Contains(text, w.decade) || decade_unit_after) && found && n % 10 == 0) {
        // A whole decade; its first half leaves the second half to the next
        // option, if the list has one.
        if (Contains(text, w.first_half)) {
          const bool last = k + 1 >= static_cast<int>(options.size());
          claim(n, n + 4, k);
          claim(n + 5, n + 9, last ? -1 : k + 1);
        } else {
          claim(n, n + 9, k);
        }
        floor = n + 10;
      }
    }
  }
  return ages;
}

bool FillSelectAge(const std::string& /*label*/, const std::string& tag, int select,
                   const std::string& /*name*/, PageElementTable& table, const CData& data) {
  const std::string list = ExtractOptionList(tag);
  if (list.empty()) return false;
  if (data.Age < 0 || data.Age > 99) return false;
  if (select < 0 || select >= static_cast<int>(table.SelectChoice.size())) return false;
  const bool unit_after = Contains(FirstBytes(table.ControlLabels[1], 3), Words().decade);
  const AgeTable ages = MapAgesToOptions(OptionTexts(list), unit_after, data);
  if (ages[data.Age] < 0) return false;
  table.SelectChoice[select] = ages[data.Age];
  return true;
}

namespace {

// One list of the birth date: what it offers and the profile's date parts.
struct BirthList {
  const std::string& label;
  const std::string& list;
  int count;
  int select;
  PageElementTable& table;
  const CData& data;

  bool Choose(const std::string& word) const { return MatchAndChoose(select, list, word, table); }
  bool ChooseEither(const std::string& half, const std::string& full) const {
    return Choose(half) || Choose(full);
  }
  bool ChooseWhole(const std::string& word) const {
    return ChooseWholeOption(select, list, word, table);
  }
  bool LabelEndHolds(int bytes, const std::string& word) const {
    return !word.empty() && Contains(LastBytes(label, bytes), word);
  }
};

bool ChooseCentury(const BirthList& b) {
  PageElementTable& t = b.table;
  if (t.YearDone == 1 || b.count >= 5) return false;
  if (!b.ChooseEither(Left(b.data.YearHankaku, 2), Left(b.data.YearZenkaku, 4))) return false;
  t.YearDone = 1;
  t.CenturyChosen = 1;
  t.LastFieldCode = kCodeCentury;
  return true;
}

// An era list is chosen here; a longer list is only looked at to learn
// whether its years are asked in era form.
bool ChooseEraOrLearnYearForm(const BirthList& b) {
  PageElementTable& t = b.table;
  if (t.EraMode != 0 || (t.YearDone != 0 && t.YearClosed != 0)) return false;
  const std::string* era = EntryAt(b.data.EraNames, b.data.Era);
  if (!era) return false;
  if (b.count < 7) {
    if (!b.Choose(*era)) return false;
    t.EraInOptions = 0;
    t.EraMode = 1;
    t.LastFieldCode = kCodeEraName;
    return true;
  }
  if (b.LabelEndHolds(10, *era)) {
    t.EraInOptions = 0;  // the era is printed before the list
    t.EraMode = 1;
  } else if (Contains(b.list, *era)) {
    t.EraInOptions = 1;
    t.EraMode = 1;
    // A western year list that merely mentions the eras (1975（昭和50）).
    if (b.data.DecadeYears.FirstContainedIn(b.list) >= 0) t.EraMode = 0;
  }
  return false;
}

// Whole year, or its digits after a century list or a century printed before the list.
bool ChooseWesternYear(const BirthList& b) {
  PageElementTable& t = b.table;
  const CData& d = b.data;
  if (b.count > 5 && b.ChooseEither(d.YearHankaku, d.YearZenkaku)) {
    t.YearDone = 1;
    t.LastFieldCode = kCodeWholeYear;
    return true;
  }
  if (!(t.YearDone == 0 || t.ThirdDigitChosen == 1 || t.CenturyChosen == 1)) return false;
  const std::string century_half = Left(d.YearHankaku, 2), century_full = Left(d.YearZenkaku, 4);

  const bool century_before =
      b.LabelEndHolds(4, century_half) || b.LabelEndHolds(6, century_full) || t.CenturyChosen == 1;
  if (century_before && b.ChooseEither(Mid(d.YearHankaku, 2, 2), Mid(d.YearZenkaku, 4, 4))) {
    t.YearDone = 1;
    t.CenturyChosen = 0;
    t.LastFieldCode = kCodeYearDigits;
    return true;
  }

  const bool century_just_before =
      b.LabelEndHolds(5, century_half) || b.LabelEndHolds(10, century_full) || t.CenturyChosen == 1;
  if (century_just_before && (t.YearDone == 0 || t.CenturyChosen == 1) &&
      (b.ChooseWhole(Mid(d.YearHankaku, 2, 1)) || b.ChooseWhole(Mid(d.YearZenkaku, 4, 2)))) {
    t.YearDone = 1;
    t.ThirdDigitChosen = 1;
    t.CenturyChosen = 0;
    t.LastFieldCode = kCodeYearDigits;
    return true;
  }

  if (t.ThirdDigitChosen == 1 &&
      (b.ChooseWhole(Mid(d.YearHankaku, 3, 1)) || b.ChooseWhole(Mid(d.YearZenkaku, 6, 2)))) {
    t.ThirdDigitChosen = 0;
    t.CenturyChosen = 0;
    t.LastFieldCode = kCodeYearDigits;
    return true;
  }
  return false;
}

bool ChooseEraYear(const BirthList& b) {
  PageElementTable& t = b.table;
  const CData& d = b.data;
  const bool small = d.EraYear < 10;
  std::string half = d.EraYearHankaku, full = d.EraYearZenkaku;
  std::string half_padded = small ? "0" + half : half;
  const std::string* zero = EntryAt(d.FullWidthDigits, 0);
  std::string full_padded = small && zero ? *zero + full : full;
  // The era names stand inside the options (昭和50) unless the era was
  // chosen from its own list or printed before the list.
  if (t.EraInOptions != 0) {
    const std::string* era = EntryAt(d.EraNames, d.Era);
    if (!era) return false;
    half = *era + half;
    full = *era + full;
    half_padded = *era + half_padded;
    full_padded = *era + full_padded;
  }
  const bool chosen = b.ChooseEither(half_padded, full_padded) ||
                      (small && (b.ChooseWhole(half) || b.ChooseWhole(full)));
  if (!chosen) return false;
  t.YearDone = 1;
  t.YearClosed = 1;
  t.EraMode = 0;
  t.LastFieldCode = kCodeEraYear;
  return true;
}

// Day and month lists are ascending, so the first option holding the number
// is the number's own (3 before 13, 03 before 30).
bool ChooseMonthOrDay(const BirthList& b) {
  PageElementTable& t = b.table;
  const CData& d = b.data;
  if (t.DayDone == 0 && t.MonthDone == 1 && b.count >= 30 && b.count <= 34) {
    if (d.AgeStepDigitsB.FirstContainedIn(b.list) >= 0) return false;
    if (b.ChooseEither(d.DayHankaku, d.DayZenkaku)) {
      t.DayDone = 1;
      t.LastFieldCode = kCodeDay;
      return true;
    }
  }
  if (t.MonthDone == 0 && b.count >= 11 && b.count <= 14) {
    if (d.AgeStepDigitsA.FirstContainedIn(b.list) >= 0) return false;
    if (b.ChooseEither(d.MonthHankaku, d.MonthZenkaku)) {
      t.YearDone = 1;
      t.YearClosed = 1;
      t.MonthDone = 1;
      t.LastFieldCode = kCodeMonth;
      return true;
    }
  }
  return false;
}

}  // namespace

bool FillSelectBirth(const std::string& label, const std::string& tag, int select,
                     const std::string& /*name*/, PageElementTable& table, const CData& data) {
  const std::string list = ExtractOptionList(tag);
  if (list.empty()) return false;
  const BirthList b{label, list, OptionCount(list), select, table, data};

  if (ChooseCentury(b)) return true;
  if (ChooseEraOrLearnYearForm(b)) return true;

  PageElementTable& t = table;
  if ((t.YearDone == 0 && t.EraMode == 0) || t.CenturyChosen == 1 || t.ThirdDigitChosen == 1) {
    if (ChooseWesternYear(b)) return true;
  } else if (t.EraMode == 1) {
    if (ChooseEraYear(b)) return true;
  }
  return ChooseMonthOrDay(b);
}

}  // namespace kakikomi
