// Filling a browser tab from the main program: the per-user socket that
// the browsers' relay host (hakobune-bridge) connects to, the active tab for
// the "応募" button, and a fill of one tab on the caller's worker thread.
// Every call here is safe from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/cdata.h"
#include "hook/browser_tab.h"

namespace kakikomi {

// Opens the socket in $XDG_RUNTIME_DIR that the relay hosts connect to, so
// that the button works while automatic input is off; the hook and the calls
// below open it on first use too. False when it cannot be opened (no
// runtime folder, or another instance holds it). Idempotent.
bool OpenBrowserLink();
// Closes the socket at exit; fills still running end soon after, without
// writing anything more.
void CloseBrowserLink();

// How many browsers are connected now.
int ConnectedBrowsers();

// The active tab of the browser window that had the focus last, among all
// connected browsers; invalid when no browser is connected or none answers.
BrowserTab ActiveBrowserTab();

// Decides by the address of a tab's top document whether its page may be
// filled; called on the fill's thread.
using PageFilter = std::function<bool(const std::string& url)>;

// Runs CFormInputEng::Main on the live document of `tab` with `data`, the
// caller's own copy (profile values, dictionary, limits), and returns when
// the fill is done. Blocks for as long as the page takes to load; call it on
// a worker thread. An invalid tab, or one whose browser has gone, fills
// nothing, and so does a page whose top document `filter` refuses (checked
// on the document read, not on the report). The fill of a page just
// reported loaded starts from what came with the report, if anything did.
void FillBrowserTab(BrowserTab tab, std::unique_ptr<CData> data, const PageFilter& filter = {});

// The "応募" button's fill: the active tab (as above), then FillBrowserTab.
HandFill FillActiveBrowserTab(std::unique_ptr<CData> data);

}  // namespace kakikomi
