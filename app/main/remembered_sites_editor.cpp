/*
 * Holds the settings section's list of remembered pages and the user's pending erasures, writing
 * nothing until Apply. The constructor reads the store once, Erase and EraseAll change only the
 * rows and the choices, and Apply forgets those pages in CorrectionStore.
 */
#include "app/main/remembered_sites_editor.h"

#include "engine/data/correction_store.h"

namespace kakikomi::app {

RememberedSitesEditor::RememberedSitesEditor() {
  const auto book = CorrectionStore::Load();
  // The stored order is walked backwards, so Rows() lists the page corrected last first.
  for (auto site = book->sites.rbegin(); site != book->sites.rend(); ++site)
    rows_.push_back({site->site, site->controls.size()});
}

void RememberedSitesEditor::Erase(int index) {
  // A row of -1 is ignored, as is any other index outside the list.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  erased_.push_back(rows_[index].site);
  rows_.erase(rows_.begin() + index);
}

void RememberedSitesEditor::EraseAll() {
  rows_.clear();
  all_ = true;
}

std::string RememberedSitesEditor::Apply() {
  bool ok = true;
  if (all_) {
    ok = CorrectionStore::ForgetAll();
  } else {
    // A page that is gone already (erased from the command line meanwhile)
    // is no failure.
    for (const std::string& site : erased_)
      ok = (CorrectionStore::Forget(site) || !CorrectionStore::Load()->Find(site)) && ok;
  }
  // Cleared so that a second Apply forgets nothing again.
  erased_.clear();
  all_ = false;
  return ok ? std::string() : kCorrectionsNotErased;
}

}  // namespace kakikomi::app
