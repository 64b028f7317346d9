/*
 * Decides whether a filled row stands, from a snapshot of which once-per-form items the table had
 * received. Call ItemsBefore before filling, then pass its result to SettleRow afterwards. A row
 * that recorded a value but added no new item is undone and breaks the item chain when three
 * things hold: it lacks a first-pass label, its name has digits or a trailing "_" or "-", and its
 * digit-free stem matches another control already filled in the same form. Otherwise the form and
 * name are appended to FilledItems.
 */
#include "engine/text/repeated_rows.h"

#include <iterator>

#include "engine/text/label_text.h"

namespace kakikomi {
namespace {

using DoneFlag = uint8_t PageElementTable::*;

// The items a form receives once each; the mail addresses are left out, as
// a confirmation box asks for them again on purpose.
constexpr DoneFlag kItems[] = {
    &PageElementTable::SexDone,        &PageElementTable::YearDone,
    &PageElementTable::MonthDone,      &PageElementTable::DayDone,
    &PageElementTable::AgeDone,        &PageElementTable::JobDone,
    &PageElementTable::MarriageDone,   &PageElementTable::BloodTypeDone,
    &PageElementTable::SeizaDone,      &PageElementTable::IndustryDone,
    &PageElementTable::JobTypeDone,    &PageElementTable::ToDouHuKenDone,
    &PageElementTable::RegionDone,     &PageElementTable::NameKanjiDone,
    &PageElementTable::NameKanaDone,   &PageElementTable::NameKatakanaDone,
    &PageElementTable::NameRomajiDone, &PageElementTable::ZipDone,
    &PageElementTable::TelDone,        &PageElementTable::FaxDone,
    &PageElementTable::MobileDone,     &PageElementTable::NickNameDone,
};
// The array holds one slot per listed flag plus one more for AddressDone[0].
static_assert(std::size(kItems) + 1 == std::tuple_size<decltype(ItemsReceived::done)>::value);

}  // namespace

ItemsReceived ItemsBefore(const PageElementTable& table) {
  ItemsReceived items;
  size_t i = 0;
  for (DoneFlag flag : kItems) items.done[i++] = table.*flag;
  items.done[i] = table.AddressDone[0];
  return items;
}

void SettleRow(const ItemsReceived& before, int position, const std::string& name, bool recorded,
               PageElementTable& table, const std::function<void()>& undo) {
  if (position < 0 || position >= table.PositionCount || name.empty()) return;
  const ItemsReceived after = ItemsBefore(table);
  bool new_item = false;
  for (size_t i = 0; i < after.done.size(); ++i)
    new_item = new_item || (!before.done[i] && after.done[i]);
  // A row that recorded nothing and received no new item is not added to FilledItems.
  if (!new_item && !recorded) return;
  const int form = table.ElementForms[position];
  const std::string stem = NameSeriesStem(name);
  // The control's own label, in the first pass: the text right before it.
  const bool labelled = table.PassNumber == 0 && !LastSegment(table.ControlLabels[0]).empty();
  // For example, addr02 has stem addr, so it is undone after addr01 of the same form when it added
  // no item.
  if (!new_item && !labelled && stem != name) {
    for (const auto& filled : table.FilledItems) {
      if (filled.form == form && filled.name != name && NameSeriesStem(filled.name) == stem) {
        undo();
        table.LastFieldCode = -1;
        return;
      }
    }
  }
  table.FilledItems.push_back({form, name});
}

}  // namespace kakikomi
