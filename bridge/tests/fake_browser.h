// A scripted browser behind the BrowserChannel interface: a tab, its frames
// with the answers their content scripts would give, and a log of every
// request, for the live model's tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/browser_channel.h"

namespace kakikomi::bridge::testing {

struct FakeFrame {
  int polls_until_complete = 0;  // readyState answers "loading" this often first
  bool answers = true;           // false: every request times out
  nlohmann::json snapshot;       // the "snapshot" result
};

class FakeBrowser : public BrowserChannel {
 public:
  Reply Call(nlohmann::json request) override {
    if (requests.size() >= close_after) return {false, nullptr, kErrorClosed};
    requests.push_back(request);
    const std::string op = request.value("op", "");
    if (op == "tab") {
      if (!tab_open) return {false, nullptr, "no tab"};
      return {true, {{"status", "complete"}}, {}};
    }
    auto frame = frames.find(request.value("frame", FrameId{-1}));
    if (frame == frames.end()) return {false, nullptr, "no frame"};
    if (!frame->second.answers) return {false, nullptr, kErrorTimeout};
    if (op == "readyState") {
      const bool done = frame->second.polls_until_complete-- <= 0;
      return {true, {{"readyState", done ? "complete" : "loading"}}, {}};
    }
    if (op == "snapshot" && request.value("whenComplete", false) &&
        frame->second.polls_until_complete-- > 0)
      return {true, {{"readyState", "loading"}}, {}};
    if (op == "snapshot") return {true, frame->second.snapshot, {}};
    if (op == "write") {
      writes.push_back(request);
      return {true, {{"applied", request["writes"].size()}}, {}};
    }
    return {false, nullptr, "bad request"};
  }
  size_t MaxRequestBytes() const override { return max_request; }
  bool Notify(const nlohmann::json& message) override {
    notices.push_back(message);
    writes_before_notice.push_back(writes.size());
    return true;
  }

  int CountOf(const std::string& op, FrameId frame) const {
    int n = 0;
    for (const auto& request : requests)
      if (request.value("op", "") == op && request.value("frame", FrameId{-1}) == frame) ++n;
    return n;
  }

  // Requests that asked whether the frame has loaded: plain polls and
  // snapshots taken only once it has.
  int PollsOf(FrameId frame) const {
    int n = 0;
    for (const auto& request : requests)
      if (request.value("frame", FrameId{-1}) == frame &&
          (request.value("op", "") == "readyState" || request.value("whenComplete", false)))
        ++n;
    return n;
  }

  bool tab_open = true;
  size_t close_after = SIZE_MAX;  // requests answered before the channel closes
  size_t max_request = kMaxMessageToBrowser;
  std::map<FrameId, FakeFrame> frames;
  std::vector<nlohmann::json> requests, writes, notices;
  std::vector<size_t> writes_before_notice;  // how many writes each notice came after
};

// A snapshot with the given forms (lists of controls) and child frames.
inline nlohmann::json Snapshot(nlohmann::json forms,
                               nlohmann::json frames = nlohmann::json::array(),
                               nlohmann::json body = nullptr) {
  if (body.is_null()) body = "<body>x</body>";
  return {{"readyState", "complete"},
          {"token", 7},
          {"forms", forms},
          {"body", body},
          {"frames", frames}};
}

inline nlohmann::json Control(const std::string& tag, const std::string& type,
                              const std::string& name, const std::string& value = "") {
  return {{"tag", tag},     {"type", type},    {"name", name},
          {"value", value}, {"maxLength", -1}, {"size", 20}};
}

inline nlohmann::json Child(FrameId frame_id) { return {{"browser", true}, {"frameId", frame_id}}; }

}  // namespace kakikomi::bridge::testing
