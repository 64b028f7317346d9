// The text boxes that follow the control being filled, as the page shows
// them: each box's own page text, so that a filler can decide at the first
// box of an item how the item is spread over the boxes that follow.
#pragma once

#include <string>
#include <vector>

#include "engine/core/page_element_table.h"

namespace kakikomi {

// One box after the current one.
struct BoxAhead {
  int index = -1;      // among the text inputs
  std::string before;  // the page text between the control before it and this box (lower case)
  std::string tag;     // its tag as the page text holds it
};

struct BoxesAhead {
  std::vector<BoxAhead> boxes;
  std::string after;  // the page text after the last box listed
};

// The text inputs right after the index-th one, in the same form, at most
// `most` of them. The run ends at the first control of another kind or form,
// and at a tag that cannot be tied to its box.
BoxesAhead TextBoxesAhead(const PageElementTable& table, int index, int most);

}  // namespace kakikomi
