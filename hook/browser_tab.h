// A browser tab as the hook library names it: the browser it came through
// and that browser's own tab id. Like the window handle it replaces, it is
// good only while that browser stays connected.
#pragma once

namespace kakikomi {

struct BrowserTab {
  int browser = 0;  // the relay connection, numbered from 1; 0 = none
  int tab = -1;     // the browser's tab id

  bool IsValid() const { return browser > 0 && tab >= 0; }
  bool operator==(const BrowserTab&) const = default;
};

}  // namespace kakikomi
