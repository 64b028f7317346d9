#include "engine/choice/choice_matching.h"

#include <optional>

#include "engine/base/sjis_text.h"
#include "engine/text/label_text.h"

namespace kakikomi {
namespace {

constexpr int kDecadeWindow = 12;     // bytes of the caption that must hold 代
constexpr int kHalfDecadeWindow = 6;  // ... and the decade in half-width digits
constexpr int kFullDecadeWindow = 8;  // ... or in full-width digits
constexpr int kLowestAge = 10;        // ages are read as two-digit numbers
constexpr int kHighestAge = 99;
constexpr int kOpenEnd = 100;   // the upper bound of "60歳以上"
constexpr int kHalfDecade = 5;  // 前半 is the first five years, 後半 the last

// The dictionary's placeholder where a category has no second word.
constexpr std::string_view kNoWord = "****";

struct AgeWords {
  std::string decade = Sjis("代");
  std::string first_half = Sjis("前半");
  std::string second_half = Sjis("後半");
  std::string below = Sjis("未満");
  std::string at_most = Sjis("以下");
  std::string at_least = Sjis("以上");
};

const AgeWords& Words() {
  static const AgeWords words;
  return words;
}

bool Has(const std::string& text, const std::string& word, int from = 0) {
  return !word.empty() && Find(text, word, from) >= 0;
}

// A two-digit number as "%d" and as two full-width digits (empty when the
// dictionary lacks them).
std::string HalfWidth(int n) { return std::to_string(n); }
std::string FullWidth(int n, const CData& data) {
  const std::string* tens = TableWord(data.FullWidthDigits, n / 10);
  const std::string* ones = TableWord(data.FullWidthDigits, n % 10);
  return tens && ones ? *tens + *ones : std::string();
}

// Where `n` occurs at or after `from`, half-width first; -1 when it does not.
// `length` receives the length of the form found.
int FindNumber(const std::string& text, int n, int from, const CData& data, int* length) {
  const std::string half = HalfWidth(n);
  int at = Find(text, half, from);
  if (at >= 0) {
    *length = static_cast<int>(half.size());
    return at;
  }
  const std::string full = FullWidth(n, data);
  if (full.empty()) return -1;
  at = Find(text, full, from);
  *length = static_cast<int>(full.size());
  return at;
}

// 20代, ３０代: the decade of the profile's age within the caption's head.
bool DecadeMatches(const std::string& caption, const CData& data) {
  const AgeWords& w = Words();
  if (!HeadHas(caption, kDecadeWindow, w.decade)) return false;
  for (const std::string* qualifier :
       {&w.first_half, &w.second_half, &w.below, &w.at_most, &w.at_least})
    if (Has(caption, *qualifier)) return false;
  if (data.Age < kLowestAge || data.Age > kHighestAge) return false;
  const int tens = data.Age / 10;
  return HeadHas(caption, kHalfDecadeWindow, HalfWidth(tens) + "0") ||
         HeadHas(caption, kFullDecadeWindow, FullWidth(tens * 10, data));
}

// 20～29歳, ～19歳, 40歳以上, 20歳未満, 20代後半: the range the caption
// names, from its lowest number and the marks and words around it.
bool RangeHoldsAge(const std::string& caption, const CData& data) {
  std::optional<int> low, high;
  int end = 0;
  for (int n = kLowestAge; n <= kHighestAge && !low; ++n) {
    int length = 0;
    const int at = FindNumber(caption, n, 0, data, &length);
    if (at >= 0) {
      low = n;
      end = at + length;
    }
  }
  if (!low) return false;

  const WordTable& marks = data.RangeMarks;
  // A mark in front of the number makes it the upper bound (～19歳).
  const std::string head = Left(caption, end);
  for (size_t i = 0; i < marks.size() && i <= marks.last; ++i) {
    if (!Has(head, marks[i])) continue;
    high = *low;
    low = 0;
  }

  // A mark after it: the next larger number is the upper bound, or none.
  bool bounded_after = false;
  if (*low > 0) {
    for (size_t i = 0; i < marks.size() && i <= marks.last && !bounded_after; ++i) {
      if (marks[i].empty()) continue;
      const int q = Find(caption, marks[i], end);
      if (q < 0) continue;
      bounded_after = true;
      high = kOpenEnd;
      for (int m = *low + 1; m <= kHighestAge; ++m) {
        int length = 0;
        if (FindNumber(caption, m, q, data, &length) >= 0) {
          high = m;
          break;
        }
      }
    }
  }

  if (!bounded_after) {
    const AgeWords& w = Words();
    if (Has(caption, w.at_most, end)) {
      high = *low;
      low = 0;
    }
    if (Has(caption, w.below, end)) {
      high = *low - 1;
      low = 0;
    }
    if (Has(caption, w.at_least, end)) high = kOpenEnd;
    if (Has(caption, w.first_half, end)) high = *low + kHalfDecade - 1;
    if (Has(caption, w.second_half, end)) {
      low = *low + kHalfDecade;
      high = *low + kHalfDecade - 1;
    }
  }
  return high && *low <= data.Age && data.Age <= *high;
}

// A bracket such as 20代女性 is not the profile's when it names the other
// sex anywhere after the button. A profile without a sex takes no bracket.
bool NotForOtherSex(const PageElementTable& table, const CData& data) {
  if (data.SexIndex != 0 && data.SexIndex != 1) return false;
  const std::string* other = TableWord(data.SexNames, 1 - data.SexIndex);
  return !other || !Contains(table.ControlLabels[1], *other);
}

// Whether the caption names a category through its word or second word.
bool CategoryIn(const std::string& caption, int index, const std::string& word,
                const std::string& alt) {
  if (index < 0) return false;
  auto present = [&](const std::string& w) { return w != kNoWord && Has(caption, w); };
  return present(word) || present(alt);
}

}  // namespace

std::string ButtonCaption(const PageElementTable& table) {
  return FirstSegment(table.ControlLabels[1]);
}

bool HeadHas(const std::string& text, int bytes, const std::string& word) {
  return Has(Left(text, bytes), word);
}

const std::string* TableWord(const WordTable& table, int index) {
  if (index < 0 || index > table.last || static_cast<size_t>(index) >= table.size()) return nullptr;
  if (table[index].empty()) return nullptr;
  return &table[index];
}

int GroupSize(const PageElementTable& table, const std::string& name, int index, ChoiceKind kind) {
  const bool radio = kind == ChoiceKind::kRadio;
  const int count = radio ? table.RadioCount : table.CheckboxCount;
  auto name_at = [&](int i) -> const std::string& {
    return radio ? table.RadioNames[i] : table.CheckboxNames[i];
  };
  if (index < 0 || index >= count) return 0;
  int last = index;
  while (last + 1 < count && name_at(last + 1) == name) ++last;
  int first = index;
  while (first > 0 && name_at(first - 1) == name) --first;
  return last - first + 1;
}

bool AgeLabelMatches(const PageElementTable& table, const CData& data) {
  const std::string caption = ButtonCaption(table);
  if (!DecadeMatches(caption, data) && !RangeHoldsAge(caption, data)) return false;
  return NotForOtherSex(table, data);
}

bool JobLabelMatches(ChoiceKind kind, PageElementTable& table, const CData& data) {
  const std::string caption = ButtonCaption(table);
  const bool job = CategoryIn(caption, data.JobIndex, data.JobWord, data.JobWord2);
  const bool industry =
      CategoryIn(caption, data.IndustryIndex, data.IndustryWord, data.IndustryWord2);
  const bool job_type = CategoryIn(caption, data.JobTypeIndex, data.JobTypeWord, data.JobTypeWord2);

  uint8_t state = 2;
  if (job && industry) {
    table.JobDone = table.IndustryDone = 1;
    table.LastFieldCode = choice_code::kJob;
  } else if (industry && job_type) {
    table.IndustryDone = table.JobTypeDone = 1;
    table.LastFieldCode = choice_code::kIndustry;
  } else if (job_type && job) {
    table.JobTypeDone = table.JobDone = 1;
    table.LastFieldCode = choice_code::kJob;
  } else {
    state = 1;
    if (job) {
      table.JobDone = 1;
      table.LastFieldCode = choice_code::kJob;
    } else if (industry) {
      table.IndustryDone = 1;
      table.LastFieldCode = choice_code::kIndustry;
    } else if (job_type) {
      table.JobTypeDone = 1;
      table.LastFieldCode = choice_code::kJobType;
    } else {
      return false;
    }
  }
  (kind == ChoiceKind::kRadio ? table.RadioJobState : table.CheckboxJobState) = state;
  return true;
}

}  // namespace kakikomi
