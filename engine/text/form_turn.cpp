/*
 * Moves the table onto a control's form, clearing per-form state when the form changes.
 */
#include "engine/text/form_turn.h"

namespace kakikomi {

void EnterFormOf(int position, PageElementTable& table) {
  if (position < 0 || position >= table.PositionCount) return;
  const int form = table.ElementForms[position];
  if (form == table.FormAtWork) return;
  // At -2 no form was entered yet, so nothing is reset.
  constexpr int kBeforeFirst = -2;
  if (table.FormAtWork != kBeforeFirst) {
    table.ResetFormState();
    table.LastFieldCode = -1;
  }
  table.FormAtWork = form;
}

}  // namespace kakikomi
