#include "hook/tab_fill.h"

// Work in progress: the browser link is not there yet, so no browser is
// ever connected and nothing is filled.
namespace kakikomi {

bool OpenBrowserLink() { return false; }
void CloseBrowserLink() {}
int ConnectedBrowsers() { return 0; }
BrowserTab ActiveBrowserTab() { return {}; }
void FillBrowserTab(BrowserTab, std::unique_ptr<CData>) {}
void FillActiveBrowserTab(std::unique_ptr<CData>) {}

}  // namespace kakikomi
