#include "bridge/live_document.h"

#include <utility>

#include "bridge/bridge_log.h"
#include "engine/base/sjis_text.h"
#include "engine/dom/control_places.h"

namespace kakikomi::bridge {
namespace {

using nlohmann::json;

constexpr int kTabFrame = -1;
constexpr FrameId kTopFrame = 0;
constexpr int kReadyStateLoading = 1;
constexpr int kReadyStateComplete = 4;
const char kComplete[] = "complete";

ControlTag TagOf(const std::string& tag) {
  if (tag == "select") return ControlTag::kSelect;
  if (tag == "input") return ControlTag::kInput;
  if (tag == "textarea") return ControlTag::kTextArea;
  return ControlTag::kOther;
}

}  // namespace

BrowserChannel::Reply LiveSession::Call(json request, FrameId frame) {
  if (closed_) return {false, json(), kErrorClosed};
  if (frame != kTabFrame) {
    if (unresponsive_.count(frame)) return {false, json(), kErrorTimeout};
    request["frame"] = frame;
  }
  BrowserChannel::Reply reply = channel_->Call(std::move(request));
  if (!reply.ok && reply.error == kErrorClosed) closed_ = true;
  if (!reply.ok && reply.error == kErrorTimeout && frame != kTabFrame) {
    LogReason("frame " + std::to_string(frame) + " stopped answering");
    unresponsive_.insert(frame);
  }
  return reply;
}

bool LiveSession::TopPageAllowed(const std::string& url) {
  top_url_ = url;
  return !filter_ || filter_(url);
}

LiveControl::LiveControl(LiveDocument* document, int position, const ControlInfo& info)
    : document_(document),
      position_(position),
      tag_(TagOf(info.tag)),
      type_(Utf8ToSjis(info.type)),
      name_(Utf8ToSjis(info.name)),
      value_(Utf8ToSjis(info.value)),
      max_length_(info.max_length),
      size_(info.size),
      place_(info.place),
      stated_(info.stated),
      hidden_(info.hidden || document->hidden()) {}

ControlStatements LiveControl::Statements() const {
  ControlStatements stated = stated_;
  for (std::string* text :
       {&stated.label, &stated.aria_label, &stated.labelled_by, &stated.placeholder, &stated.title,
        &stated.row_heading, &stated.autocomplete, &stated.class_names, &stated.pattern,
        &stated.input_mode})
    *text = Utf8ToSjis(*text);
  return stated;
}

void LiveControl::PutValue(const std::string& value) {
  if (tag_ != ControlTag::kInput && tag_ != ControlTag::kTextArea) return;
  document_->Record({position_, PendingWrite::Op::kValue, SjisToUtf8(value), -1});
}

void LiveControl::PutSelectedIndex(int index) {
  if (tag_ != ControlTag::kSelect) return;
  document_->Record({position_, PendingWrite::Op::kSelect, {}, index});
}

void LiveControl::PutChecked() {
  if (tag_ != ControlTag::kInput) return;
  document_->Record({position_, PendingWrite::Op::kCheck, {}, -1});
}

FormControl* LiveForm::Item(int index) {
  if (index < 0 || index >= Length()) return nullptr;
  return controls_[index].get();
}

LiveDocument::LiveDocument(std::shared_ptr<LiveSession> session, FrameId frame, bool hidden)
    : session_(std::move(session)), frame_(frame), hidden_(hidden) {}

LiveDocument::~LiveDocument() {
  try {
    Flush();
  } catch (...) {
    // A document released while the channel fails loses its writes, as a
    // page that refuses them would.
  }
}

std::string LiveDocument::ReadyState() {
  // A document whose snapshot was taken complete stays so: the snapshot is
  // what the engine fills.
  if (snapshot_ && snapshot_->ready_state == kComplete) return kComplete;
  // Until the snapshot is taken, one request both polls and, once the
  // document is complete, brings the snapshot along.
  const bool polling = !asked_;
  json request = {{"op", polling ? "snapshot" : "readyState"}};
  if (polling) request["whenComplete"] = true;
  BrowserChannel::Reply reply = session_->Call(std::move(request), frame_);
  if (!reply.ok) return {};
  std::string reason;
  std::optional<std::string> state = ParseReadyState(reply.result, &reason);
  if (!state) {
    LogReason(reason);
    return {};
  }
  if (polling && *state == kComplete) {
    asked_ = true;
    Adopt(reply.result);  // a malformed one leaves a document without forms
  }
  return Utf8ToSjis(*state);
}

bool LiveDocument::Adopt(const json& result) {
  std::string reason;
  snapshot_ = ParseSnapshot(result, &reason);
  if (!snapshot_) {
    LogReason("frame " + std::to_string(frame_) + ": " + reason);
    return false;
  }
  if (frame_ == kTopFrame && !session_->TopPageAllowed(snapshot_->url)) {
    // A page of a site the user has not chosen: to the engine it is a page
    // without forms or frames, so nothing of it is filled.
    Trace("the page is not on a site chosen for automatic input");
    snapshot_->forms.clear();
    snapshot_->unowned.clear();
    snapshot_->body.reset();
    snapshot_->frames.clear();
  }
  // Writes name a control by its position in the page's list: the forms'
  // controls, then those no form owns.
  int position = 0;
  for (const std::vector<ControlInfo>& controls : snapshot_->forms) {
    auto form = std::make_unique<LiveForm>();
    for (const ControlInfo& info : controls)
      form->controls_.push_back(std::make_unique<LiveControl>(this, position++, info));
    forms_.push_back(std::move(form));
  }
  for (const ControlInfo& info : snapshot_->unowned)
    unowned_.controls_.push_back(std::make_unique<LiveControl>(this, position++, info));
  return true;
}

void LiveDocument::Preload(const json& snapshot) {
  std::string reason;
  std::optional<std::string> state = ParseReadyState(snapshot, &reason);
  if (asked_ || !state || *state != kComplete) return;
  // A damaged one is not the last word: the document is then asked itself.
  asked_ = Adopt(snapshot);
}

bool LiveDocument::EnsureSnapshot() {
  if (asked_) return snapshot_.has_value();
  asked_ = true;
  BrowserChannel::Reply reply = session_->Call({{"op", "snapshot"}}, frame_);
  return reply.ok && Adopt(reply.result);
}

int LiveDocument::FormCount() {
  if (!EnsureSnapshot()) return -1;
  return static_cast<int>(forms_.size());
}

HtmlForm* LiveDocument::Form(int index) {
  if (!EnsureSnapshot() || index < 0 || index >= static_cast<int>(forms_.size())) return nullptr;
  return forms_[index].get();
}

HtmlForm* LiveDocument::UnownedControls() {
  if (!EnsureSnapshot()) return nullptr;
  return &unowned_;
}

std::string LiveDocument::BodyInnerHtml() {
  if (!body_html_) {
    body_html_.emplace();
    if (EnsureSnapshot() && snapshot_->body) *body_html_ = SerializeInnerHtmlSjis(*snapshot_->body);
  }
  return *body_html_;
}

std::string LiveDocument::BodyInnerHtmlWithPlaces() {
  if (!placed_body_html_) {
    placed_body_html_.emplace();
    if (EnsureSnapshot() && snapshot_->body) {
      // The page counted its controls the same way: each mark names the
      // control the snapshot gave that place.
      const ControlPlaces places = PlaceControls(*snapshot_->body);
      *placed_body_html_ = SerializeInnerHtmlSjis(*snapshot_->body, &places);
    }
  }
  return *placed_body_html_;
}

std::vector<EmbeddedObject> LiveDocument::EmbeddedObjects() {
  std::vector<EmbeddedObject> objects;
  if (!EnsureSnapshot()) return objects;
  for (const FrameRef& frame : snapshot_->frames) {
    EmbeddedObject& object = objects.emplace_back();
    object.is_browser = frame.browser;
    // The top frame can never be a child; an id naming it is a damaged
    // answer, not a frame.
    if (frame.browser && frame.frame_id > kTopFrame)
      object.document =
          std::make_shared<LiveDocument>(session_, frame.frame_id, hidden_ || frame.hidden);
  }
  return objects;
}

void LiveDocument::PutUrl(const std::string& url) {
  session_->Call({{"op", "navigate"}, {"url", SjisToUtf8(url)}}, frame_);
}

void LiveDocument::Flush() {
  if (writes_.empty() || !snapshot_) return;
  std::vector<PendingWrite> writes = std::move(writes_);
  writes_.clear();
  for (json& batch : SplitIntoBatches(frame_, snapshot_->token, writes,
                                      session_->MaxRequestBytes() - 256)) {  // room for the id
    BrowserChannel::Reply reply = session_->Call(std::move(batch), frame_);
    if (!reply.ok) LogReason("frame " + std::to_string(frame_) + " took no writes: " + reply.error);
  }
}

std::shared_ptr<HtmlDocument> LiveDocumentView::RequestDocument() {
  if (loaded_) {
    LoadedPage loaded = std::move(*loaded_);
    loaded_.reset();
    fresh_tab_ = std::move(loaded.tab);
    auto top = std::make_shared<LiveDocument>(session_, kTopFrame);
    top->Preload(loaded.snapshot);
    requested_ = top;
    return requested_;
  }
  BrowserChannel::Reply reply = session_->Call({{"op", "tab"}}, kTabFrame);
  fresh_tab_.reset();
  requested_.reset();
  if (!reply.ok) return nullptr;
  fresh_tab_ = std::move(reply.result);
  // The top document is only named here; it is read when first asked, so
  // the same object stands for the browser's document a moment later.
  requested_ = std::make_shared<LiveDocument>(session_, kTopFrame);
  return requested_;
}

int LiveDocumentView::BrowserReadyState() {
  json result;
  if (fresh_tab_) {
    result = std::move(*fresh_tab_);
    fresh_tab_.reset();
  } else {
    BrowserChannel::Reply reply = session_->Call({{"op", "tab"}}, kTabFrame);
    if (!reply.ok) return -1;
    result = std::move(reply.result);
  }
  std::string reason;
  std::optional<TabState> tab = ParseTab(result, &reason);
  if (!tab) {
    LogReason(reason);
    return -1;
  }
  return tab->status == kComplete ? kReadyStateComplete : kReadyStateLoading;
}

std::shared_ptr<HtmlDocument> LiveDocumentView::BrowserDocument() {
  if (requested_) return std::exchange(requested_, nullptr);
  return RequestDocument();
}

}  // namespace kakikomi::bridge
