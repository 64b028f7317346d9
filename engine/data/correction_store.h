// Corrections the user made on a site's pages, remembered so that the next
// fill of the site writes what the user wrote there: per page (origin and
// path) and box, the profile item and form, or "leave empty". Only item
// names and forms are kept, never typed text. The store is one JSON file in
// the data folder, owner-only like the profiles, replaced whole on every
// change under a lock, because the browser's quick-input host and the main
// program both change it and each must keep what the other wrote.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/value_forms.h"

namespace kakikomi {

// A box as it is found again on the next load of its page: by its name and
// how many boxes of that name come before it, or, when it has no name, by
// its place among the document's listed controls.
struct ControlKey {
  std::string name;  // UTF-8; empty: found by place
  int nth = 0;
  int place = -1;

  bool operator==(const ControlKey&) const = default;
};

struct RememberedControl {
  ControlKey key;
  bool leave_empty = false;  // the user cleared what the fill wrote
  ItemForm form;             // otherwise what goes in
};

struct RememberedSite {
  std::string site;
  std::vector<RememberedControl> controls;
};

// Every remembered site, the one corrected last at the end.
struct CorrectionBook {
  std::vector<RememberedSite> sites;

  // Null when nothing is remembered for `site`.
  const RememberedSite* Find(std::string_view site) const;
};

// The page a correction belongs to: "https://example.jp/entry/form" for
// "HTTPS://Example.JP:443/entry/form?x=1#top" (scheme and host in lower
// case, the default port dropped, no query or fragment). file: pages keep
// their path. Empty for anything else: nothing is remembered there.
std::string CorrectionSiteOf(std::string_view url);

// At most this many sites are kept; beyond it the one corrected longest ago
// goes.
inline constexpr size_t kMaxRememberedSites = 1000;
// A page's boxes beyond this many are not remembered.
inline constexpr size_t kMaxRememberedControls = 500;

class CorrectionStore {
 public:
  // DataFolder() + "corrections.json".
  static std::string Path();

  // The store as it is now; empty when there is none. A damaged store is
  // set aside beside itself with one line on stderr, and counts as empty.
  // Read again only when the file has changed.
  static std::shared_ptr<const CorrectionBook> Load();

  // For `site`: each of `remember` replaces what was remembered for its
  // box, and the boxes of `forget` are remembered no more. False when the
  // store could not be written (it is then as it was).
  static bool Remember(const std::string& site, const std::vector<RememberedControl>& remember,
                       const std::vector<ControlKey>& forget = {});
  // Forgets one site; false when it was not remembered or the store could
  // not be written.
  static bool Forget(const std::string& site);
  static bool ForgetAll();
};

}  // namespace kakikomi
