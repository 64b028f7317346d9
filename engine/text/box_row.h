// Where a text or tel box stands among the collected controls, and its value
// slot: what the fillers of split items (names, postal code, birth date,
// phone, mail) need to tell a row of boxes from a single one.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/page_element_table.h"

namespace kakikomi {

// The two kinds of box the split-item fillers write: a text input (mode 0)
// and a tel input (mode 3), as the classifier numbers its modes.
inline constexpr int kBoxText = 0;
inline constexpr int kBoxTel = 3;

// Element position of the index-th box of `mode`, or -1 for an index
// outside what was collected.
int BoxPosition(const PageElementTable& table, int mode, int index);

// Element position of the index-th control a text filler is handed in
// `mode` (text input, textarea, email or tel input, as the classifier
// numbers them), or -1.
int FieldPosition(const PageElementTable& table, int mode, int index);

// The value slot and collected name of that control; `index` must lie
// within what was collected of its kind.
std::string& FieldValue(PageElementTable& table, int mode, int index);
const std::string& FieldName(const PageElementTable& table, int mode, int index);

// Whether this box and the `following` elements after it are all boxes of
// its own kind, so that they can take the parts of one item.
bool BoxRow(const PageElementTable& table, int mode, int index, int following);

// The value slot of the index-th box of `mode` (TextValue or TelValue).
std::string& BoxValue(PageElementTable& table, int mode, int index);

// Records the parts of a split item in this box and the ones after it, and
// makes the dispatcher step over the boxes filled ahead of it.
void RecordRow(PageElementTable& table, int mode, int index,
               std::initializer_list<std::string> parts);

// The collected maxLength of a text input; a box without one (the browser
// reports a negative number) takes any length.
int TextMaxLength(const PageElementTable& table, int index);

}  // namespace kakikomi
