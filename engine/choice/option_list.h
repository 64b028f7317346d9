// The option list of a select as the annotated page text carries it, and the
// operations every select handler shares to find an option in it and record
// the pick. An option list reads "##%" + text + "##%" + text ... "##%";
// option i is the text after the (i+1)-th separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

inline constexpr std::string_view kOptionSeparator = "##%";

// The option list of a select's tag text, with every ASCII and full-width
// space removed; "" when the tag carries none.
std::string ExtractOptionList(const std::string& tag);

// Number of options in a list (separators minus one; -1 for "").
int OptionCount(std::string_view list);

// The option texts of a list, in page order.
std::vector<std::string> OptionTexts(std::string_view list);

// Records for the select the last option that `prefix` (a leading part of
// the option list) reaches into. False when it reaches none.
bool ChooseByPrefix(int select, std::string_view prefix, PageElementTable& table);

// Records the option holding the first occurrence of `word` anywhere in the
// joined list; an earlier option that merely contains the word wins.
bool MatchAndChoose(int select, const std::string& list, const std::string& word,
                    PageElementTable& table);

// The `ChooseByPrefix` prefix for the first occurrence of `word`, or "" when
// the word does not occur.
std::string PrefixThrough(const std::string& list, const std::string& word);

// Records the option whose whole text is `word` (a single digit would be
// found inside "15" by substring).
bool ChooseWholeOption(int select, const std::string& list, const std::string& word,
                       PageElementTable& table);

// The characters that start within the last `bytes` bytes of `text`; a
// double-byte character cut by the boundary is left out, never split.
std::string LastBytes(std::string_view text, int bytes);

// The first `bytes` bytes, without a trailing half of a double-byte character.
std::string FirstBytes(std::string_view text, int bytes);

// The entry of a table at a profile index, or nullptr when the index lies
// outside the table; an empty entry counts as absent.
const std::string* EntryAt(const WordTable& table, int index);

}  // namespace kakikomi
