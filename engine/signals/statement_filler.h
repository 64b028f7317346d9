// Fills text-like boxes from what the page states about them, where the
// rules' labels leave off: the item a box states it asks for (its
// autocomplete token, its h-adr class names, an email input's type), and the
// value syntax of a typed box (a date box takes 1975-04-09). The label still
// decides the value's form: the reading of a name, digit width, hyphens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"
#include "engine/signals/label_sources.h"

namespace kakikomi {

// The control behind a box FillText is handed (`mode` and index); null where
// the table holds none (tables laid out by hand).
const FormControl* BoxControl(const PageElementTable& table, int mode, int index);

// What the page states about one box besides the text before it, as the
// text filler reads it (`label` is the text before the box, `mode` and
// `index` FillText's).
struct BoxStatements {
  // The labels to classify the box by, in turn until one names something:
  // the text before the box, and in the first pass the box's own labels
  // (label_sources.h) after it, or before it where the text before names
  // nothing the rules know. The text before counts as empty when it is the
  // label of the control before the box. Each with where it comes from:
  // none for the text before the box.
  std::vector<LabelInTurn> labels;
  // The box states the field it asks for and none of its labels names an
  // item the rules know: the statement comes before the rules' guesses from
  // the box's place and name (first pass only).
  bool stated_field_leads = false;
};
// Also marks in the table where a row of split boxes from this box ends: at
// the first box after it that is read-only, or that the page labels or
// states for another item (RowOf, RowEndsAt).
BoxStatements ReadBoxStatements(const CData& data, PageElementTable& table, int mode, int index,
                                const std::string& label);

// Records the value of the field the box states it asks for. Nothing is
// recorded for a field the profile does not hold (an organisation, a work
// phone), for an item the rules or an earlier box of another autocomplete
// group have given already (another person's block), or for a read-only
// box. True when the box is dealt with: a value was recorded, or the page
// states a field that leaves it empty; false when it states none. Notes in
// BoxDecision how it decided.
bool FillStatedField(const CData& data, PageElementTable& table, int mode, int index);

// After a text input of a typed kind (date, month) received the value of
// `kind`, gives it the form its browser takes: the birth date as 1975-04-09
// or 1975-04, and nothing for any other item.
void ShapeTypedBox(int kind, int index, PageElementTable& table, const CData& data);

}  // namespace kakikomi
