// Why each control of a filled document holds what it holds: the item and
// form of what was written and the signal that decided, or why the control
// was left alone.
#pragma once

#include "engine/core/cdata.h"
#include "engine/core/fill_report.h"
#include "engine/core/page_element_table.h"
#include "engine/core/remembered_first.h"

namespace kakikomi {

// Why a control the rules gave a value was left empty, noted when the value
// is written back: the page's own constraints (its length, its pattern)
// refuse the value in every form it can take.
inline constexpr char kReasonDoesNotFit[] = "does-not-fit";

// Fills in the why of every control in `report`, whose writes (and refused
// values) are noted already. `remembered` is null when the page was not walked.
void ExplainControls(const PageElementTable& table, const CData& data,
                     const RememberedFirst* remembered, DocumentReport* report);

}  // namespace kakikomi
