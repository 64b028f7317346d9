/*
 * Fills a check box through the shared choice-button steps, using the page table's check-box ticks
 * and group state.
 */
#include "engine/choice/checkbox_filler.h"

#include "engine/choice/choice_group_filler.h"

namespace kakikomi {

bool FillCheckbox(const std::string& label, const std::string& /*tag*/, int index,
                  const std::string& name, PageElementTable& table, const CData& data) {
  return FillChoiceButton(ChoiceGroupState::Checkboxes(table), label, index, name, table, data);
}

}  // namespace kakikomi
