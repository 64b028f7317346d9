/*
 * Learns from boxes the user changed after a fill and stores the result per page. LearnCorrections
 * walks the boxes in page order and matches each typed text against the profile's value forms,
 * with a family as context: the family of the box just learned when this box directly follows it,
 * else the family of the item the previous box received. LearnFromPage loads the stored profile,
 * looks up address readings as the fill did, learns, and passes the result to
 * CorrectionStore::Remember.
 */
#include "engine/data/correction_learning.h"

#include <memory>

#include "engine/data/address_agreement.h"
#include "engine/data/program_postal_table.h"
#include "engine/data/stored_profile.h"

namespace kakikomi {
namespace {

// The family of the form that `item` names first, for the box after it.
std::string FamilyOf(const std::vector<ValueForm>& forms, const std::string& item) {
  for (const ValueForm& f : forms)
    if (f.form.item == item) return f.family;
  return {};
}

}  // namespace

LearnedCorrections LearnCorrections(const std::vector<ChangedBox>& boxes,
                                    const std::vector<ValueForm>& forms) {
  LearnedCorrections learned;
  // The family of the last box learned, and where that box stood.
  std::string last_family;
  // Starts at -2 and is reset to it after a cleared or unmatched box, so the next box falls back
  // to its item_before.
  int last_order = -2;
  for (const ChangedBox& box : boxes) {
    if (box.typed.empty()) {
      learned.remember.push_back({box.key, true, {}});
      last_order = -2;
      continue;
    }
    // Boxes at orders 4 and 5: if box 4 matched family F, box 5 is matched with F before it; if
    // box 4 was cleared, box 5 uses the family of its item_before.
    const std::string before =
        box.order == last_order + 1 ? last_family : FamilyOf(forms, box.item_before);
    const ValueForm* match = MatchValueForm(forms, box.typed, before);
    if (!match) {
      learned.forget.push_back(box.key);
      last_order = -2;
      continue;
    }
    learned.remember.push_back({box.key, false, match->form});
    last_family = match->family;
    last_order = box.order;
  }
  return learned;
}

bool LearnFromPage(const std::string& url, int slot, const std::vector<ChangedBox>& boxes,
                   std::string* error) {
  const std::string site = CorrectionSiteOf(url);
  if (site.empty()) {
    *error = "corrections are remembered only for web and file pages";
    return false;
  }
  auto main = std::make_unique<CMainData>();
  auto data = std::make_unique<CData>();
  if (!LoadStoredProfile("", slot, main.get(), data.get(), error)) return false;
  LookUpAddressReadings(ProgramPostalTable(), data.get());  // as the fill had them
  const LearnedCorrections learned = LearnCorrections(boxes, ProfileValueForms(*data));
  // Nothing to remember or forget: success without touching the store.
  if (learned.remember.empty() && learned.forget.empty()) return true;
  if (!CorrectionStore::Remember(site, learned.remember, learned.forget)) {
    *error = "cannot write " + CorrectionStore::Path();
    return false;
  }
  return true;
}

}  // namespace kakikomi
