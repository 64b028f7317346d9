// Which controls of a page file the user would not see, as far as the markup
// alone tells: the `hidden` attribute or an inline display:none on the
// control or an ancestor, and an inline visibility:hidden that no nearer
// visibility:visible undoes. Style sheets and layout are not read, so a
// browser may find more; it never finds fewer.
#pragma once

#include <unordered_set>

#include "engine/dom/dom_node.h"

namespace kakikomi {

// The listed elements under `root` that the markup hides. A radio button or
// check box stays visible while one of its labels shows: pages often hide
// the box itself and draw its label as the button.
std::unordered_set<const DomNode*> HiddenByMarkup(const DomNode& root);

}  // namespace kakikomi
