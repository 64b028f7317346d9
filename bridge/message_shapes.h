// The shapes of the messages a host accepts from the extension, checked
// field by field before anything is used. Every parser returns nothing and
// names the reason when a message does not have the expected shape.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/bridge_shared.h"
#include "engine/core/document_access.h"
#include "engine/data/correction_learning.h"
#include "engine/dom/dom_node.h"

namespace kakikomi::bridge {

// Sent by the service worker when it starts a host for a tab.
struct StartMessage {
  int version = 0;
  int tab = -1;
};

// One listed element of a form, texts in UTF-8 as the browser reports them.
struct ControlInfo {
  std::string tag;  // "select", "input", "textarea" or "other"
  std::string type, name, value;
  int max_length = -1;
  int size = 0;
  ControlStatements stated;  // UTF-8 here
  bool hidden = false;       // the user cannot see it (optional in the message)
  // Its number among the body's input, select and textarea elements in tree
  // order (engine/dom/control_places.h); -1 when it stands outside the body.
  int place = -1;
};

// A frame or inline frame (browser, with the frame id the extension knows
// it by, -1 when it holds no document) or another embedded object.
struct FrameRef {
  bool browser = false;
  FrameId frame_id = -1;
  bool hidden = false;  // the frame element does not show (optional)
};

// Everything the engine reads from one document, taken at once.
struct FrameSnapshot {
  std::string ready_state;
  std::string url;      // the document's address; empty when not given
  long long token = 0;  // names the snapshot in later writes
  std::vector<std::vector<ControlInfo>> forms;
  std::vector<ControlInfo> unowned;  // the listed controls no form owns, in tree order
  std::unique_ptr<DomNode> body;     // null when the document has no body (see body_markup.h)
  std::vector<FrameRef> frames;
};

struct TabState {
  std::string status;  // "complete" once the tab has loaded
};

// The answer to "activeTab": the active tab of the browser's last focused
// window, and when that window last took the focus (ms since the epoch, 0
// when the extension has not seen it happen).
struct ActiveTab {
  int tab = -1;
  long long focused = 0;
};

// A reply must carry its request's integer id and either "ok": true with a
// "result" object or "ok": false with an "error" text.
std::optional<std::string> ReplyProblem(const nlohmann::json& message);

std::optional<StartMessage> ParseStart(const nlohmann::json& message, std::string* reason);

// Sent by the service worker to the quick-input host, as the only message
// of its run, when the user changed boxes of a filled page before leaving
// it: the page, the profile the fill used, and each changed box by its key
// with what it holds now (typed texts CP932 once parsed).
struct LearnMessage {
  int version = 0;
  std::string url;
  int profile = -1;
  std::vector<ChangedBox> boxes;
};
inline constexpr size_t kMaxLearnedBoxes = 2000;
inline constexpr size_t kMaxLearnedText = 4096;
std::optional<LearnMessage> ParseLearn(const nlohmann::json& message, std::string* reason);

// Sent through the relay host when a tab's top-level page has finished
// loading: {"type": "loaded", "tab": 12, "url": "https://..."}.
struct LoadedReport {
  int tab = -1;
  std::string url;  // the page's address; empty when not given
};
std::optional<LoadedReport> ParseLoaded(const nlohmann::json& message, std::string* reason);
std::optional<ActiveTab> ParseActiveTab(const nlohmann::json& result, std::string* reason);
std::optional<TabState> ParseTab(const nlohmann::json& result, std::string* reason);
std::optional<std::string> ParseReadyState(const nlohmann::json& result, std::string* reason);
std::optional<FrameSnapshot> ParseSnapshot(const nlohmann::json& result, std::string* reason);

}  // namespace kakikomi::bridge
