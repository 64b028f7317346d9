#include "engine/choice/select_filler.h"

#include "engine/base/sjis_text.h"
#include "engine/choice/option_list.h"
#include "engine/choice/select_date_handlers.h"
#include "engine/choice/select_field_codes.h"
#include "engine/choice/select_place_handlers.h"
#include "engine/signals/label_sources.h"
#include "engine/text/form_turn.h"
#include "engine/text/other_person_block.h"
#include "engine/text/repeated_rows.h"

namespace kakikomi {
namespace {

using Handler = bool (*)(const std::string&, const std::string&, int, const std::string&,
                         PageElementTable&, const CData&);

// What a handler is offered by: the label of this pass, the progress kept in
// the table and the profile.
struct Offer {
  const std::string& label;
  bool first_pass;
  const PageElementTable& table;
  const CData& data;
};

bool Always(const Offer&) { return true; }
// Once the user's address is complete in this form, a further prefecture
// list belongs to another address (a second contact, a delivery address).
bool PrefectureOpen(const Offer& o) { return !(o.table.ToDouHuKenDone && o.table.AddressDone[0]); }

bool AgeAsked(const Offer& o) {
  if (o.data.Age < 0 || o.table.AgeDone != 0) return false;
  return o.data.AgeLabelWords.FirstContainedIn(o.label) >= 0 ||
         (!o.first_pass && o.data.AgeAttrWords.FirstContainedIn(o.label) >= 0);
}

// A list right after a date part is the next part, whatever its label says.
bool BirthAsked(const Offer& o) {
  return IsBirthDateCode(o.table.LastFieldCode) ||
         (!o.first_pass && o.data.BirthAttrWords.FirstContainedIn(o.label) >= 0) ||
         o.data.BirthLabelWords.FirstContainedIn(o.label) >= 0 ||
         o.data.CenturyDigitsA.FirstContainedIn(LastBytes(o.label, 6)) >= 0;
}

// The mobile domain is filled in every list that holds it; the occupation
// lists test nothing either.
bool SexOpen(const Offer& o) { return o.table.SexDone == 0; }
bool HasMobileMail(const Offer& o) { return o.data.MobileDomainIndex >= 0; }
bool MarriageOpen(const Offer& o) { return o.data.MarriageIndex >= 0 && o.table.MarriageDone != 1; }
bool RegionOpen(const Offer& o) { return o.table.RegionDone != 1; }
bool SeizaOpen(const Offer& o) { return o.table.SeizaDone != 1; }
bool BloodTypeOpen(const Offer& o) {
  return o.data.BloodTypeIndex >= 0 && o.table.BloodTypeDone != 1;
}

struct HandlerRow {
  Handler fill;
  bool first_pass_only;
  bool (*offered)(const Offer&);
  uint8_t PageElementTable::*done;  // nullptr: the handler keeps its own flags
  int code;                         // 0: the handler sets LastFieldCode itself
};

// The order is the tie-break between lists several handlers could claim: a
// list holding the profile's prefecture is a prefecture list before all else.
// In the second pass only the age and the birth date can be recognised, from
// the control's name.
const HandlerRow kHandlers[] = {
    {FillSelectToDouHuKen, true, PrefectureOpen, &PageElementTable::ToDouHuKenDone,
     kCodeToDouHuKen},
    {FillSelectSex, true, SexOpen, &PageElementTable::SexDone, kCodeSex},
    {FillSelectAge, false, AgeAsked, &PageElementTable::AgeDone, kCodeAge},
    {FillSelectBirth, false, BirthAsked, nullptr, 0},
    {FillSelectMobileDomain, true, HasMobileMail, &PageElementTable::MobileDomainDone,
     kCodeMobileDomain},
    {FillSelectJob, true, Always, nullptr, kCodeJob},
    {FillSelectMarriage, true, MarriageOpen, &PageElementTable::MarriageDone, kCodeMarriage},
    {FillSelectRegion, true, RegionOpen, &PageElementTable::RegionDone, kCodeRegion},
    {FillSelectSeiza, true, SeizaOpen, &PageElementTable::SeizaDone, kCodeSeiza},
    {FillSelectBloodType, true, BloodTypeOpen, &PageElementTable::BloodTypeDone, kCodeBloodType},
};

// Offers the list to the handlers by one label; true when a pick was
// recorded, or the list was dealt with otherwise.
bool PickByLabel(const std::string& label, const std::string& tag, int index,
                 const std::string& name, PageElementTable& table, const CData& data) {
  const Offer offer{label, table.PassNumber == 0, table, data};
  const ItemsReceived before = ItemsBefore(table);
  const int earlier = table.SelectChoice[index];
  for (const HandlerRow& row : kHandlers) {
    if (row.first_pass_only && !offer.first_pass) continue;
    if (!row.offered(offer) || !row.fill(label, tag, index, name, table, data)) continue;
    if (row.done) table.*(row.done) = 1;
    if (row.code) table.LastFieldCode = row.code;
    // A list repeating an item in a row of the same series stays as it is.
    SettleRow(before, table.SelectPositions[index], table.SelectNames[index],
              table.SelectChoice[index] != earlier, table,
              [&] { table.SelectChoice[index] = earlier; });
    return true;
  }
  // A prefecture list the profile's prefecture cannot be picked from (a
  // template without its options, a list of one region) before the user's
  // address is the user's to pick, yet it still asks for the prefecture:
  // the address box after it leaves the prefecture out.
  if (offer.first_pass && !table.AddressDone[0] && ReadsAsPrefectureList(tag, data)) {
    table.LastFieldCode = kCodeToDouHuKen;
    return true;
  }
  return false;
}

}  // namespace

bool FillSelect(const std::string& label, const std::string& tag, int index,
                const std::string& name, PageElementTable& table, const CData& data) {
  if (index < 0 || index >= static_cast<int>(table.SelectChoice.size())) return false;
  const int position = table.SelectPositions[index];
  EnterFormOf(position, table);
  if (BelongsToSomeoneElse(position, true, table, data)) {
    table.LastFieldCode = -1;
    return true;
  }
  if (table.PassNumber != 0) return PickByLabel(label, tag, index, name, table, data);
  // The list's own labels (engine/signals) where the text before it names
  // nothing the rules know.
  for (const LabelInTurn& offered : ListLabels(data, table, position, label)) {
    if (!PickByLabel(offered.text, tag, index, name, table, data)) continue;
    // Noted for the fill's explanation: the page's own label that was read.
    if (offered.source) table.BoxLabelSource = static_cast<int8_t>(*offered.source);
    return true;
  }
  return false;
}

}  // namespace kakikomi
