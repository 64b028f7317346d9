// Row headings: the <dt> or <th> a page heads a row of controls with. Read
// only where the rules find nothing, to keep the item a row asks for.
#pragma once

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Whether the control at `position`, which the rules could not place, stands
// inside a row headed for the address, with the controls on either side of
// it in the same row: a template's stray list there (an occupation list in
// the middle of the address) is no end of the address, so the boxes after
// it still continue it.
bool InsideAddressRow(const PageElementTable& table, int position, const CData& data);

}  // namespace kakikomi
