// AutoInputSitesEditor: what the settings section "自動入力するサイト"
// decides, apart from its widgets - the list of sites automatic input fills
// as the user edits it, what a typed site becomes, and what OK stores.
#pragma once

#include <string>
#include <vector>

#include "engine/data/main_data.h"

namespace kakikomi::app {

inline constexpr const char* kNotASite =
    "サイトのアドレスを入力してください。\n例)https://www.example.jp";
inline constexpr const char* kSiteListedAlready = "そのサイトはすでに登録されています。";
inline constexpr const char* kSitesNotSaved = "自動入力するサイトを保存できませんでした。";

class AutoInputSitesEditor {
 public:
  // Opens with the stored list and the stored "all sites" switch.
  explicit AutoInputSitesEditor(CMainData* main);

  const std::vector<std::string>& Sites() const { return sites_; }
  bool AllSites() const { return all_sites_; }

  // Adds the site the user typed (an address or a host name). Returns the
  // message to show when it names no site or one that is listed; the empty
  // text when it was added.
  std::string Add(const std::string& typed);
  void Remove(int index);
  void SetAllSites(bool on) { all_sites_ = on; }

  // OK: the edits go to the stored list as it is now, so that a site quick
  // input added while the dialog was open stays; the switch becomes a
  // setting to save. Returns the message to show when the list could not be
  // written, else the empty text.
  std::string Apply();

 private:
  CMainData* main_;
  std::vector<std::string> loaded_, sites_;
  bool all_sites_;
};

}  // namespace kakikomi::app
