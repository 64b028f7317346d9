// Rows that repeat a block the user's own items already went into: the
// second to fifth row of a career history, a family list. Their controls
// bear the first row's names with another number (career1_job,
// career2_job); a row that asks again for an item the form has received
// receives nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/page_element_table.h"

namespace kakikomi {

// Which of the form's items were received before a control is filled.
struct ItemsReceived {
  std::array<uint8_t, 23> done{};
};

ItemsReceived ItemsBefore(const PageElementTable& table);

// After the control at `position`, named `name`, was filled: a value it
// recorded (`recorded`) for an item the form had already received, under a
// name of the same series as a control filled before it and with no label
// of its own that names the item again, is taken back by `undo`; otherwise
// its name is remembered for the rows after it. A box labelled 生年月日
// again is asked again; a row under a table's column heads is not.
// Mail confirmations are never passed here.
void SettleRow(const ItemsReceived& before, int position, const std::string& name, bool recorded,
               PageElementTable& table, const std::function<void()>& undo);

}  // namespace kakikomi
