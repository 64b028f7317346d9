// What the radio button and check box fillers both read off a button: its
// caption, the size of its group, and whether the caption names the
// profile's age bracket or one of its job categories.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

enum class ChoiceKind { kRadio = 0, kCheckbox = 1 };

// Codes of the profile items the choice fillers record in LastFieldCode.
namespace choice_code {
inline constexpr int kSex = 1010;
inline constexpr int kEra = 1060;
inline constexpr int kAge = 1070;
inline constexpr int kJob = 1080;
inline constexpr int kMarriage = 1090;
inline constexpr int kBloodType = 1100;
inline constexpr int kSeiza = 1110;
inline constexpr int kIndustry = 1120;
inline constexpr int kJobType = 1130;
inline constexpr int kToDouHuKen = 1150;
inline constexpr int kRegion = 1170;
}  // namespace choice_code

// The text right after the current button up to the first separator.
std::string ButtonCaption(const PageElementTable& table);

// Whether `word` occurs within the first `bytes` bytes of `text` (the whole
// text when it is shorter). An empty word never matches.
bool HeadHas(const std::string& text, int bytes, const std::string& word);

// The entry of `table` at `index`, or null when the index lies outside the
// table or the entry is empty (an empty word would be found everywhere).
const std::string* TableWord(const WordTable& table, int index);

// The run of consecutive radio buttons (or check boxes) around `index` whose
// collected name is `name`.
int GroupSize(const PageElementTable& table, const std::string& name, int index, ChoiceKind kind);

// Whether the current button's caption names an age range holding the
// profile's age, and is not captioned for the other sex.
bool AgeLabelMatches(const PageElementTable& table, const CData& data);

// Whether the caption names the profile's occupation, industry or job type;
// on a match sets their done flags, LastFieldCode and the kind's job state
// (2 when the caption names two categories at once, which ends the search).
bool JobLabelMatches(ChoiceKind kind, PageElementTable& table, const CData& data);

}  // namespace kakikomi
