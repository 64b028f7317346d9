/*
 * Records, ahead of the rules, what the user corrected on this site's boxes before. The
 * constructor ties each collected position that has a value slot to its control's ControlKey,
 * through ListedControls, and then to the site's remembered corrections. It keeps one box per
 * matched position, holding the profile value in the remembered form, or empty. Write copies those
 * values over the table's slots, and At tells a caller which correction lies behind a position.
 */
#include "engine/core/remembered_first.h"

#include <unordered_map>
#include <utility>

#include "engine/core/control_keys.h"
#include "engine/data/value_forms.h"

namespace kakikomi {

const std::string* ValueSlotAt(const PageElementTable& table, int position) {
  // Only collected positions are looked at; KindIndex is -1 for other inputs, which hold no value
  // of their own.
  if (position < 0 || position >= table.PositionCount) return nullptr;
  const int index = table.KindIndex[position];
  if (index < 0) return nullptr;
  switch (table.ElementKinds[position]) {
    case kKindText:
      return &table.TextValue[index];
    case kKindEmail:
      return &table.EmailValue[index];
    case kKindTel:
      return &table.TelValue[index];
    case kKindTextArea:
      return &table.TextAreaValue[index];
    default:
      return nullptr;
  }
}

std::string* ValueSlotAt(PageElementTable& table, int position) {
  // Reuses the const lookup; the slot belongs to the non-const table passed in, so writing through
  // it is allowed.
  return const_cast<std::string*>(ValueSlotAt(std::as_const(table), position));
}

RememberedFirst::RememberedFirst(const PageElementTable& table, const CData& data)
    : book_(data.Corrections) {
  if (!book_ || !table.Document) return;
  const RememberedSite* site = book_->Find(CorrectionSiteOf(table.Document->Url()));
  if (!site) return;

  // Keys are found by control pointer, so each position costs one hash lookup instead of a walk of
  // the document.
  std::unordered_map<const FormControl*, ControlKey> keys;
  for (ListedControl& listed : ListedControls(*table.Document))
    keys.emplace(listed.control, std::move(listed.key));
  const std::vector<ValueForm> forms = ProfileValueForms(data);
  for (int position = 0; position < table.PositionCount; ++position) {
    if (!ValueSlotAt(table, position)) continue;
    const auto key = keys.find(table.PositionElements[position]);
    if (key == keys.end()) continue;
    for (const RememberedControl& correction : site->controls) {
      // The first remembered correction with an equal key wins, and the break keeps a position
      // from getting a second box.
      if (!(correction.key == key->second)) continue;
      boxes_.push_back(
          {position, &correction,
           correction.leave_empty ? std::string() : ValueOfForm(forms, correction.form)});
      break;
    }
  }
}

void RememberedFirst::Write(PageElementTable& table) const {
  for (const Box& box : boxes_)
    if (std::string* slot = ValueSlotAt(table, box.position)) *slot = box.value;
}

const RememberedControl* RememberedFirst::At(int position) const {
  for (const Box& box : boxes_)
    if (box.position == position) return box.correction;
  return nullptr;
}

}  // namespace kakikomi
