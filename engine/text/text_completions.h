// The text completions: a classified control's TextKind made into a recorded
// value, one completion per kind of control. Each sets the item's done flag
// and LastFieldCode; its answer is FillText's.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// A text input: the family fillers for names, postal code, address, phones,
// mail and birth date; the profile value itself for the rest.
bool FillTextInput(int kind, int index, PageElementTable& table, const CData& data);

// A textarea: one combined value per item, with fixed separators. An item
// already done records nothing and still answers true.
bool FillTextArea(int kind, const std::string& entry_label, int index, PageElementTable& table,
                  const CData& data);

// An email input: the PC or mobile address whole, done or not.
bool FillEmail(int kind, int index, PageElementTable& table, const CData& data);

// A tel input: the items that are typed as digits.
bool FillTel(int kind, const std::string& entry_label, int index, PageElementTable& table,
             const CData& data);

}  // namespace kakikomi
