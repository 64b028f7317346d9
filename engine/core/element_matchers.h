// Element matchers: find the collected element behind a control tag of the
// annotated page text. Each kind keeps a cursor in the page element table,
// so controls that share a name are handed out in page order.
#pragma once

#include <string>

#include "engine/core/page_element_table.h"

namespace kakikomi {

// The element whose start tag carries the place mark `place`: its index
// within `kind`, or -1 when the control there is of another kind or was not
// collected. Moves the kind's cursor past it, as a match by name does.
int MatchPlace(int place, MatchCursorKind kind, PageElementTable& table);

// Matches by name, for page texts without place marks.
// Each returns the element's index within its kind, or -1. The tag looked at
// is the dispatcher's current tag (ControlTags[0]). None of them returns an
// index at or above the count of collected elements of its kind.
int MatchSelect(const std::string& name_value, PageElementTable& table);
int MatchRadio(const std::string& name_value, PageElementTable& table);
int MatchText(const std::string& name_value, PageElementTable& table);
int MatchEmail(const std::string& name_value, PageElementTable& table);
int MatchTel(const std::string& name_value, PageElementTable& table);
int MatchCheckbox(const std::string& name_value, PageElementTable& table);
int MatchTextArea(const std::string& name_value, PageElementTable& table);

}  // namespace kakikomi
