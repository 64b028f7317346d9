/*
 * Decides whether a control stands in a row headed for the address. It reads the row heading that
 * each neighbouring control states, through the page element table, and looks for the address
 * label words in that heading.
 */
#include "engine/signals/row_headings.h"

#include <string>

#include "engine/core/document_access.h"
#include "engine/signals/label_sources.h"

namespace kakikomi {
namespace {

// The row heading of the control at `position`; empty where there is none.
std::string RowHeadingAt(const PageElementTable& table, int position) {
  if (position < 0 || position >= table.PositionCount ||
      position >= static_cast<int>(table.PositionElements.size()))
    return {};
  const FormControl* control = table.PositionElements[position];
  return control ? control->Statements().row_heading : std::string();
}

}  // namespace

bool InsideAddressRow(const PageElementTable& table, int position, const CData& data) {
  const std::string heading = RowHeadingAt(table, position);
  // Both neighbours must carry the very same heading. At the first or last position the missing
  // neighbour reads as empty, so a control at either end is never inside.
  if (heading.empty() || RowHeadingAt(table, position - 1) != heading ||
      RowHeadingAt(table, position + 1) != heading)
    return false;
  return data.AddressLabelWords.FirstContainedIn(ReadAsLabel(heading)) >= 0;
}

}  // namespace kakikomi
