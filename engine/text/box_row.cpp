/*
 * Maps a box's mode and index among its own kind to its element position and value slot, picking
 * the tel arrays for mode 3 and the text arrays otherwise; textarea and email modes are served
 * only by the Field accessors. BoxRow checks that a run of boxes are neighbouring elements of one
 * kind, and RecordRow writes a run's parts and moves the walk past them.
 */
#include "engine/text/box_row.h"

#include <climits>

namespace kakikomi {
namespace {

// The classifier's modes of the two controls that are no boxes of a row.
constexpr int kFieldTextArea = 1;
constexpr int kFieldEmail = 2;

ElementKind KindOfMode(int mode) { return mode == kBoxTel ? kKindTel : kKindText; }

int Slots(const PageElementTable& table, int mode) {
  return table.Slots(mode == kBoxTel ? kCursorTel : kCursorText);
}

}  // namespace

int BoxPosition(const PageElementTable& table, int mode, int index) {
  const int count = mode == kBoxTel ? table.TelCount : table.TextCount;
  // The index must lie below both the collected count and the table's slot count for its kind;
  // failing either gives -1.
  if (index < 0 || index >= count || index >= Slots(table, mode)) return -1;
  return mode == kBoxTel ? table.TelPositions[index] : table.TextPositions[index];
}

int FieldPosition(const PageElementTable& table, int mode, int index) {
  if (mode == kFieldTextArea)
    return index >= 0 && index < table.TextAreaCount ? table.TextAreaPositions[index] : -1;
  if (mode == kFieldEmail)
    return index >= 0 && index < table.EmailCount ? table.EmailPositions[index] : -1;
  return BoxPosition(table, mode, index);
}

std::string& FieldValue(PageElementTable& table, int mode, int index) {
  if (mode == kFieldTextArea) return table.TextAreaValue[index];
  if (mode == kFieldEmail) return table.EmailValue[index];
  return BoxValue(table, mode, index);
}

const std::string& FieldName(const PageElementTable& table, int mode, int index) {
  if (mode == kFieldTextArea) return table.TextAreaNames[index];
  if (mode == kFieldEmail) return table.EmailNames[index];
  return mode == kBoxTel ? table.TelNames[index] : table.TextNames[index];
}

bool BoxRow(const PageElementTable& table, int mode, int index, int following) {
  const int position = BoxPosition(table, mode, index);
  // The last box of the run must still have a position slot: a row of three (following 2) at
  // position 8 needs at least 11 slots.
  if (position < 0 || position + following >= table.PositionSlots()) return false;
  // The last box's index must also fall within the slots of its kind.
  if (index + following >= Slots(table, mode)) return false;
  for (int step = 0; step <= following; ++step)
    if (table.ElementKinds[position + step] != KindOfMode(mode)) return false;
  // A box the page gives a field of its own is no part of this one's row.
  return !(table.RowOf == position && table.RowEndsAt >= 0 &&
           position + following >= table.RowEndsAt);
}

std::string& BoxValue(PageElementTable& table, int mode, int index) {
  return mode == kBoxTel ? table.TelValue[index] : table.TextValue[index];
}

void RecordRow(PageElementTable& table, int mode, int index,
               std::initializer_list<std::string> parts) {
  int at = index;
  for (const std::string& part : parts) BoxValue(table, mode, at++) = part;
  // Three parts give ahead 2: the cursor of the box's kind moves two on and SkipCount holds 2, so
  // the two boxes already filled are passed over.
  const int ahead = static_cast<int>(parts.size()) - 1;
  table.MatchCursor[mode == kBoxTel ? kCursorTel : kCursorText] += ahead;
  table.SkipCount = static_cast<int8_t>(ahead);
}

int TextMaxLength(const PageElementTable& table, int index) {
  const int length = table.TextMaxLength[index];
  // A negative collected length becomes INT_MAX, so callers compare lengths with no special case.
  return length < 0 ? INT_MAX : length;
}

}  // namespace kakikomi
