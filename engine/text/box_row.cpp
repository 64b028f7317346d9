#include "engine/text/box_row.h"

#include <climits>

namespace kakikomi {
namespace {

ElementKind KindOfMode(int mode) { return mode == kBoxTel ? kKindTel : kKindText; }

int Slots(const PageElementTable& table, int mode) {
  return table.Slots(mode == kBoxTel ? kCursorTel : kCursorText);
}

}  // namespace

int BoxPosition(const PageElementTable& table, int mode, int index) {
  const int count = mode == kBoxTel ? table.TelCount : table.TextCount;
  if (index < 0 || index >= count || index >= Slots(table, mode)) return -1;
  return mode == kBoxTel ? table.TelPositions[index] : table.TextPositions[index];
}

bool BoxRow(const PageElementTable& table, int mode, int index, int following) {
  const int position = BoxPosition(table, mode, index);
  if (position < 0 || position + following >= table.PositionSlots()) return false;
  if (index + following >= Slots(table, mode)) return false;
  for (int step = 0; step <= following; ++step)
    if (table.ElementKinds[position + step] != KindOfMode(mode)) return false;
  return true;
}

std::string& BoxValue(PageElementTable& table, int mode, int index) {
  return mode == kBoxTel ? table.TelValue[index] : table.TextValue[index];
}

void RecordRow(PageElementTable& table, int mode, int index,
               std::initializer_list<std::string> parts) {
  int at = index;
  for (const std::string& part : parts) BoxValue(table, mode, at++) = part;
  const int ahead = static_cast<int>(parts.size()) - 1;
  table.MatchCursor[mode == kBoxTel ? kCursorTel : kCursorText] += ahead;
  table.SkipCount = static_cast<int8_t>(ahead);
}

int TextMaxLength(const PageElementTable& table, int index) {
  const int length = table.TextMaxLength[index];
  return length < 0 ? INT_MAX : length;
}

}  // namespace kakikomi
