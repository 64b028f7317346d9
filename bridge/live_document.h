// The live document model: the engine's document interface over a browser
// tab, reached through a BrowserChannel. The tab is the document view; each
// frame the extension knows is a document. One snapshot per document gives
// its forms, controls, body and frames; writes are collected per document
// and sent back in batches when the document is released (or flushed).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/browser_channel.h"
#include "bridge/message_shapes.h"
#include "bridge/write_batch.h"
#include "engine/core/document_access.h"

namespace kakikomi::bridge {

// What the documents of one tab share: the channel, and the frames that
// stopped answering (a page busy in its own scripts), which are not asked
// again so that the engine's polls stay short.
class LiveSession {
 public:
  // Decides by the top document's address whether its page may be filled.
  using PageFilter = std::function<bool(const std::string& url)>;

  explicit LiveSession(BrowserChannel* channel) : channel_(channel) {}
  // A request to `frame` (-1: the tab itself); failed at once for a frame
  // that has stopped answering.
  BrowserChannel::Reply Call(nlohmann::json request, FrameId frame);
  size_t MaxRequestBytes() const { return channel_->MaxRequestBytes(); }
  // True once the channel has closed: the browser, or the relay to it, has
  // gone and nothing more can be asked.
  bool closed() const { return closed_; }

  void SetPageFilter(PageFilter filter) { filter_ = std::move(filter); }
  // Notes the top document's address; false when the filter refuses it.
  bool TopPageAllowed(const std::string& url);
  const std::string& top_url() const { return top_url_; }

 private:
  BrowserChannel* channel_;
  PageFilter filter_;
  std::string top_url_;
  std::set<FrameId> unresponsive_;
  bool closed_ = false;
};

class LiveDocument;

class LiveControl : public FormControl {
 public:
  LiveControl(LiveDocument* document, int position, const ControlInfo& info);
  ControlTag Tag() const override { return tag_; }
  std::string Type() const override { return type_; }
  std::string Name() const override { return name_; }
  std::string Value() const override { return value_; }
  int MaxLength() const override { return max_length_; }
  int Size() const override { return size_; }
  ControlStatements Statements() const override;
  bool Hidden() const override { return hidden_; }
  int Place() const override { return place_; }
  void PutValue(const std::string& value) override;
  void PutSelectedIndex(int index) override;
  void PutChecked() override;

 private:
  LiveDocument* document_;
  int position_;
  ControlTag tag_;
  std::string type_, name_, value_;  // CP932
  int max_length_, size_, place_;
  ControlStatements stated_;  // UTF-8, converted when asked for
  bool hidden_;
};

class LiveForm : public HtmlForm {
 public:
  int Length() const override { return static_cast<int>(controls_.size()); }
  FormControl* Item(int index) override;

 private:
  friend class LiveDocument;
  std::vector<std::unique_ptr<LiveControl>> controls_;
};

class LiveDocument : public HtmlDocument {
 public:
  // `hidden`: the frame element that holds this document does not show, so
  // neither does anything in it.
  LiveDocument(std::shared_ptr<LiveSession> session, FrameId frame, bool hidden = false);
  ~LiveDocument() override;

  std::string ReadyState() override;
  int FormCount() override;
  HtmlForm* Form(int index) override;
  HtmlForm* UnownedControls() override;
  std::string BodyInnerHtml() override;
  std::string BodyInnerHtmlWithPlaces() override;
  std::vector<EmbeddedObject> EmbeddedObjects() override;
  void PutUrl(const std::string& url) override;
  std::string Url() override { return snapshot_ ? snapshot_->url : std::string(); }
  void Finish() override { Flush(); }

  // Takes `snapshot` (a "snapshot" result) as this document's first look,
  // when it shows the document complete and is well formed; otherwise the
  // document is polled as usual.
  void Preload(const nlohmann::json& snapshot);
  // Sends the writes collected so far.
  void Flush();
  void Record(PendingWrite write) { writes_.push_back(std::move(write)); }
  FrameId frame() const { return frame_; }
  // The token of the snapshot the engine read; 0 before there is one.
  long long token() const { return snapshot_ ? snapshot_->token : 0; }
  bool hidden() const { return hidden_; }

 private:
  // Takes the snapshot on first use; false when the frame gave none.
  bool EnsureSnapshot();
  // Makes `result` this document's snapshot; false when it is malformed.
  bool Adopt(const nlohmann::json& result);

  std::shared_ptr<LiveSession> session_;
  FrameId frame_;
  bool hidden_;
  bool asked_ = false;
  std::optional<FrameSnapshot> snapshot_;
  std::vector<std::unique_ptr<LiveForm>> forms_;
  LiveForm unowned_;
  std::optional<std::string> body_html_, placed_body_html_;
  std::vector<PendingWrite> writes_;
};

// What came along with a page's load report: the "tab" result and the top
// document's "snapshot" result, taken by the extension as the page loaded.
struct LoadedPage {
  nlohmann::json tab;
  nlohmann::json snapshot;
};

// The engine asks for the document, then the browser's state, then the
// browser's document: one "tab" request answers all three, so that a page
// that has loaded costs one round trip here. With a LoadedPage the first
// look costs none: the fill's first request is its write.
class LiveDocumentView : public DocumentView {
 public:
  explicit LiveDocumentView(BrowserChannel* channel, std::optional<LoadedPage> loaded = {})
      : session_(std::make_shared<LiveSession>(channel)), loaded_(std::move(loaded)) {}
  std::shared_ptr<HtmlDocument> RequestDocument() override;
  int BrowserReadyState() override;
  std::shared_ptr<HtmlDocument> BrowserDocument() override;
  bool Gone() override { return session_->closed(); }

  // Fills only a page whose top document's address `filter` accepts; the
  // address is checked on the document itself, so a tab that has moved on
  // to another site since its report is not filled.
  void SetPageFilter(LiveSession::PageFilter filter) { session_->SetPageFilter(std::move(filter)); }
  // The address of the top document the fill read; empty before.
  const std::string& TopUrl() const { return session_->top_url(); }

 private:
  std::shared_ptr<LiveSession> session_;
  // Stands for the first "tab" request and the top document's first poll.
  std::optional<LoadedPage> loaded_;
  // The answer of the last "tab" request, until the state is first asked.
  std::optional<nlohmann::json> fresh_tab_;
  // The document of the last request, until the browser's document is asked.
  std::shared_ptr<HtmlDocument> requested_;
};

}  // namespace kakikomi::bridge
