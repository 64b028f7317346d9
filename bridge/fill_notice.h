// After a fill in the browser the extension is told what it did: one
// "filled" message per document, which the popup shows and from which the
// content script learns which boxes to watch for the user's corrections.
#pragma once

#include "bridge/browser_channel.h"
#include "engine/core/fill_report.h"

namespace kakikomi::bridge {

// The messages for `report`, a fill with profile slot `profile`; documents
// that are not the browser's are left out.
std::vector<nlohmann::json> FillNotices(const FillReport& report, int profile);

// Sends them; a document whose message the browser would refuse is logged
// and left out.
void SendFillReport(BrowserChannel& channel, const FillReport& report, int profile);

}  // namespace kakikomi::bridge
