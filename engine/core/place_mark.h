// Place marks tie each control tag of the page text to its control. A model
// that serialises the body writes, right after the tag name of every input,
// select and textarea, a mark holding the control's place: its number among
// the body's input, select and textarea elements in tree order. The engine
// takes the mark out of the tag again before any rule reads it, so a control
// is found by where it stands and never by its name alone.
#pragma once

#include <string>
#include <string_view>

namespace kakikomi {

// A control character no page writes next to a tag name.
inline constexpr char kPlaceMark = '\x1f';

// Appends the mark for `place` (0 or more).
void AppendPlaceMark(std::string& out, int place);

// Removes the mark from a tag that carries one right after its name and
// returns its place; -1, with the tag unchanged, when it carries none.
int TakePlaceMark(std::string& tag);

// The text with every mark removed (for showing a page's text as written),
// or shown as "@place" when `readable`.
std::string WithoutPlaceMarks(std::string_view text, bool readable = false);

}  // namespace kakikomi
