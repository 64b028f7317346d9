// Rows of small boxes that take one item in parts: the postal code as 3 + 4
// digits, a phone number in three boxes, a birth date as year, month and
// day. The page shows a row by its boxes' sizes and names as much as by the
// marks between them, and often labels only the first box.
#pragma once

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// What the boxes say about a row beginning at a box: nothing (the marks
// between them decide), that they split the item, or that the first box
// takes the whole of it.
enum class RowSays { kNothing, kSplit, kWhole };

// The postal code over this box and the next (mode 0 text, 3 tel inputs).
RowSays PostalCodeRow(int mode, int index, const PageElementTable& table, const CData& data);

// A phone number over this box and the two after it.
RowSays PhoneRow(int mode, int index, const PageElementTable& table, const CData& data);

// A birth date as year, month and day over this box and the two after it.
RowSays BirthDateRow(int mode, int index, const PageElementTable& table, const CData& data);

}  // namespace kakikomi
