#include "bridge/fill_notice.h"

#include <chrono>

#include "bridge/bridge_log.h"
#include "bridge/live_document.h"

namespace kakikomi::bridge {
namespace {

using nlohmann::json;

// Names one fill's messages, so that the extension starts its record of the
// tab anew at the next fill.
long long FillId() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Dump(const json& message) {
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::vector<json> FillNotices(const FillReport& report, int profile) {
  std::vector<json> notices;
  const long long fill = FillId();
  for (size_t index = 0; index < report.documents.size(); ++index) {
    const DocumentReport& document = report.documents[index];
    const auto* live = dynamic_cast<const LiveDocument*>(document.document.get());
    if (!live || live->token() == 0) continue;
    json controls = ReportJson(document, static_cast<int>(index));
    for (size_t i = 0; i < controls.size(); ++i) {
      // The content script finds a box by its place in the snapshot and
      // reports a correction by the key the store knows it by.
      const ControlKey& key = document.controls[i].listed.key;
      controls[i]["place"] = document.controls[i].listed.place;
      controls[i]["key"] = key.name.empty() ? json{{"place", key.place}}
                                            : json{{"name", key.name}, {"nth", key.nth}};
    }
    notices.push_back({{"type", "filled"},
                       {"fill", fill},
                       {"profile", profile},
                       {"document", index},
                       {"frame", live->frame()},
                       {"token", live->token()},
                       {"url", document.document->Url()},
                       {"controls", std::move(controls)}});
  }
  return notices;
}

void SendFillReport(BrowserChannel& channel, const FillReport& report, int profile) {
  for (json& notice : FillNotices(report, profile)) {
    if (Dump(notice).size() > kWriteBatchBudget) {
      // A page of thousands of controls: the texts that explain go first.
      for (json& control : notice["controls"]) control["evidence"] = control["word"] = "";
      if (Dump(notice).size() > kWriteBatchBudget) {
        LogReason("the explanation of document " + notice["document"].dump() + " is too large");
        continue;
      }
    }
    channel.Notify(notice);
  }
}

}  // namespace kakikomi::bridge
