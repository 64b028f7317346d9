// Whose block a control stands in. A form often asks, beside the user's own
// items, for a guardian, a companion, the other person of a pair, the person
// who referred the user, a delivery address other than the user's own, or
// the user's workplace: those blocks receive nothing from the profile.
#pragma once

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Whether the control at `position` (the dispatcher's current one) belongs
// to someone other than the user, from its own label and the headings above
// it. A heading that names someone else opens a block that lasts until a
// heading names the user or another block, or the form ends. `choice` is
// set for selects, radios and check boxes: the user's workplace keeps its
// choices (its industry is the user's), only its address and numbers differ.
bool BelongsToSomeoneElse(int position, bool choice, PageElementTable& table, const CData& data);

}  // namespace kakikomi
