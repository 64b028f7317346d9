// Turning what the user did to a filled page's boxes into corrections to
// remember: a box holding one of the profile's values in some form is
// remembered as that item in that form, a cleared box as "leave empty", and
// a box holding anything else is not remembered (and what was remembered
// for it is forgotten). The typed text itself is never kept.
#pragma once

#include <string>
#include <vector>

#include "engine/data/correction_store.h"
#include "engine/data/value_forms.h"

namespace kakikomi {

// A box whose content the user changed after a fill.
struct ChangedBox {
  ControlKey key;
  std::string typed;        // CP932; empty: the user cleared it
  int order = 0;            // its place among the page's boxes that were watched
  std::string item_before;  // the item the box before it received, if any
};

struct LearnedCorrections {
  std::vector<RememberedControl> remember;
  std::vector<ControlKey> forget;
};

// `boxes` in page order; `forms` are the profile's values the fill used.
LearnedCorrections LearnCorrections(const std::vector<ChangedBox>& boxes,
                                    const std::vector<ValueForm>& forms);

// Loads stored profile `slot` (read only), learns from `boxes` on the page at
// `url` and remembers the result. False with a one-line `error` when
// nothing could be remembered for want of the profile, the page or the store.
bool LearnFromPage(const std::string& url, int slot, const std::vector<ChangedBox>& boxes,
                   std::string* error);

}  // namespace kakikomi
