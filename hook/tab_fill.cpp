#include "hook/tab_fill.h"

#include "bridge/bridge_log.h"
#include "bridge/fill_notice.h"
#include "bridge/live_document.h"
#include "bridge/message_shapes.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/correction_store.h"
#include "hook/link_server.h"
#include "hook/relay_channel.h"

namespace kakikomi {

using hook::TheLinkServer;

bool OpenBrowserLink() { return TheLinkServer().Open(); }

void CloseBrowserLink() { TheLinkServer().Close(); }

int ConnectedBrowsers() { return static_cast<int>(TheLinkServer().Browsers().size()); }

BrowserTab ActiveBrowserTab() {
  hook::LinkServer& server = TheLinkServer();
  server.Open();
  BrowserTab best;
  long long best_focused = -1;
  // The browser whose window took the focus last wins; one that never
  // reported a focus change counts as focused at 0.
  for (int browser : server.Browsers()) {
    hook::LinkServer::Reply reply =
        server.Call(browser, {{"op", "activeTab"}}, bridge::kReplyTimeoutMilliseconds);
    if (!reply.ok) continue;
    std::string reason;
    std::optional<bridge::ActiveTab> active = bridge::ParseActiveTab(reply.result, &reason);
    if (!active) {
      bridge::LogReason(reason);
      continue;
    }
    if (active->focused > best_focused) {
      best = {browser, active->tab};
      best_focused = active->focused;
    }
  }
  return best;
}

namespace {

// Returns the address of the top document the fill read.
std::string Fill(BrowserTab tab, std::optional<bridge::LoadedPage> loaded,
                 std::unique_ptr<CData> data, const PageFilter& filter) {
  if (!tab.IsValid() || !data) return {};
  const std::string name = std::to_string(tab.browser) + "/" + std::to_string(tab.tab);
  bridge::Trace("fill " + name + (loaded ? " starts from its first look" : " starts"));
  hook::RelayChannel channel(&TheLinkServer(), tab);
  bridge::LiveDocumentView view(&channel, std::move(loaded));
  if (filter) view.SetPageFilter(filter);
  data->Corrections = CorrectionStore::Load();
  FillReport report;
  CFormInputEng::Main(&view, data.get(), &report);
  bridge::Trace("fill " + name + " ends");
  // The extension shows what was done and watches for the user's corrections.
  bridge::SendFillReport(channel, report, data->ProfileSlot);
  return view.TopUrl();
}

}  // namespace

void FillBrowserTab(BrowserTab tab, std::unique_ptr<CData> data, const PageFilter& filter) {
  Fill(tab, TheLinkServer().TakeLoaded(tab), std::move(data), filter);
}

HandFill FillActiveBrowserTab(std::unique_ptr<CData> data) {
  if (ConnectedBrowsers() == 0) return {HandFill::Outcome::kNoBrowser, {}};
  // The page in front may have changed since it loaded: it is looked at anew.
  const BrowserTab tab = ActiveBrowserTab();
  if (!tab.IsValid()) return {HandFill::Outcome::kNoPage, {}};
  return {HandFill::Outcome::kFilled, Fill(tab, std::nullopt, std::move(data), {})};
}

}  // namespace kakikomi
