// The item state of a form starts afresh at its first control. A submit
// button marks a form's end, but many forms of today have none (a button
// element, a script), so the form a control belongs to decides as well.
#pragma once

#include "engine/core/page_element_table.h"

namespace kakikomi {

// Called by the fillers for the control at `position` before they read any
// item state: a control of another form than the last one filled resets the
// per-form state and breaks the item chain, so nothing of one form's items
// carries into the next.
void EnterFormOf(int position, PageElementTable& table);

}  // namespace kakikomi
