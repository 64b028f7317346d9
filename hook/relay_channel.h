// A BrowserChannel for one tab of one connected browser: every request goes
// out through the link server with the tab's id added, so that several
// fills of different tabs can share one browser's connection.
#pragma once

#include "bridge/browser_channel.h"
#include "hook/browser_tab.h"
#include "hook/link_server.h"

namespace kakikomi::hook {

class RelayChannel : public bridge::BrowserChannel {
 public:
  RelayChannel(LinkServer* server, BrowserTab tab,
               int reply_timeout_ms = bridge::kReplyTimeoutMilliseconds)
      : server_(server), tab_(tab), reply_timeout_ms_(reply_timeout_ms) {}

  Reply Call(nlohmann::json request) override {
    request["tab"] = tab_.tab;
    return server_->Call(tab_.browser, std::move(request), reply_timeout_ms_);
  }

  bool Notify(const nlohmann::json& message) override {
    nlohmann::json with_tab = message;
    with_tab["tab"] = tab_.tab;
    return server_->Notify(tab_.browser, with_tab);
  }

 private:
  LinkServer* server_;
  BrowserTab tab_;
  int reply_timeout_ms_;
};

}  // namespace kakikomi::hook
