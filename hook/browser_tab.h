// A browser tab as the hook library names it: the browser it came through
// and that browser's own tab id. Like the window handle it replaces, it is
// good only while that browser stays connected.
#pragma once

#include <string>

namespace kakikomi {

struct BrowserTab {
  int browser = 0;  // the relay connection, numbered from 1; 0 = none
  int tab = -1;     // the browser's tab id

  bool IsValid() const { return browser > 0 && tab >= 0; }
  bool operator==(const BrowserTab&) const = default;
};

// How a fill by hand (the "応募" button) went, for the user to be told.
struct HandFill {
  enum class Outcome {
    kNoBrowser,  // no browser is connected
    kNoPage,     // no connected browser named a tab in front
    kFilled,     // the tab was filled (or had nothing to fill)
  };
  Outcome outcome = Outcome::kNoBrowser;
  std::string url;  // kFilled: the address of the top document read
};

}  // namespace kakikomi
