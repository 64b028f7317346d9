/*
 * Fills a radio button by handing the shared choice-button filler the table's radio group state;
 * the tag is not read.
 */
#include "engine/choice/radio_filler.h"

#include "engine/choice/choice_group_filler.h"

namespace kakikomi {

bool FillRadio(const std::string& label, const std::string& /*tag*/, int index,
               const std::string& name, PageElementTable& table, const CData& data) {
  return FillChoiceButton(ChoiceGroupState::Radios(table), label, index, name, table, data);
}

}  // namespace kakikomi
