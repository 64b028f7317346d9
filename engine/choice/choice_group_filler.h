// The item steps radio buttons and check boxes share: each button is tested
// for sex, marital status, age, job, era, region, prefecture, zodiac sign and
// blood type in that order, and a group is settled by its first match.
#pragma once

#include <cstdint>
#include <string>

#include "engine/choice/choice_matching.h"
#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// One kind's ticks and group state in the page element table.
struct ChoiceGroupState {
  ChoiceKind kind;
  uint8_t* ticks;  // RadioCheck or CheckboxCheck
  std::string& group_name;
  uint8_t& group_done;
  uint8_t& age_armed;
  std::string& age_group;
  uint8_t& job_state;

  static ChoiceGroupState Radios(PageElementTable& table);
  static ChoiceGroupState Checkboxes(PageElementTable& table);
};

// Records a tick for the button at `index` when its caption names the
// profile's value. True when it was ticked, or when it belongs to the group
// settled last.
bool FillChoiceButton(ChoiceGroupState state, const std::string& label, int index,
                      const std::string& name, PageElementTable& table, const CData& data);

}  // namespace kakikomi
