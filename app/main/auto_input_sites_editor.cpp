/*
 * Keeps an editable copy of the auto-input site list beside the list as loaded, plus the all-sites
 * flag. Add and Remove change only the copy. Apply writes the flag into CMainData and passes
 * AutoInputSites::Change the sites added and removed since loading.
 */
#include "app/main/auto_input_sites_editor.h"

#include <algorithm>

#include "engine/data/auto_input_sites.h"

namespace kakikomi::app {
namespace {

bool Holds(const std::vector<std::string>& sites, const std::string& site) {
  return std::find(sites.begin(), sites.end(), site) != sites.end();
}

// What `from` has that `to` lacks.
std::vector<std::string> Missing(const std::vector<std::string>& from,
                                 const std::vector<std::string>& to) {
  std::vector<std::string> missing;
  for (const std::string& site : from)
    if (!Holds(to, site)) missing.push_back(site);
  return missing;
}

}  // namespace

AutoInputSitesEditor::AutoInputSitesEditor(CMainData* main)
    : main_(main),
      loaded_(AutoInputSites::Load()),
      sites_(loaded_),
      all_sites_(main->AutoInputAllSites != 0) {}

// Returns an empty string on success, otherwise a message. Duplicates are compared after the typed
// address is reduced to its site.
std::string AutoInputSitesEditor::Add(const std::string& typed) {
  const std::string site = SiteOfTypedAddress(typed);
  if (site.empty()) return kNotASite;
  if (Holds(sites_, site)) return kSiteListedAlready;
  sites_.push_back(site);
  return {};
}

void AutoInputSitesEditor::Remove(int index) {
  // Out-of-range indexes are ignored.
  if (index >= 0 && index < static_cast<int>(sites_.size())) sites_.erase(sites_.begin() + index);
}

std::string AutoInputSitesEditor::Apply() {
  const uint8_t all_sites = all_sites_ ? 1 : 0;
  if (all_sites != main_->AutoInputAllSites) {
    main_->AutoInputAllSites = all_sites;
    main_->SettingChanged = 1;
  }
  // The flag is written before the list. If Change fails, `loaded_` stays as it was, so the next
  // Apply sends the same differences again.
  if (!AutoInputSites::Change(Missing(sites_, loaded_), Missing(loaded_, sites_)))
    return kSitesNotSaved;
  loaded_ = sites_;
  return {};
}

}  // namespace kakikomi::app
