#include "bridge/live_document.h"

#include <gtest/gtest.h>

#include <map>

#include "bridge/tests/fake_browser.h"
#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/place_mark.h"

namespace kakikomi::bridge {
namespace {

using nlohmann::json;
using testing::Child;
using testing::Control;
using testing::FakeBrowser;
using testing::Snapshot;

class LiveDocumentTest : public ::testing::Test {
 protected:
  LiveDocumentTest() : clock_scope_(&clock_) { CFormInputEng::ReadData(&data_); }

  // A frame with one form of one text box and the given children.
  void AddFrame(FrameId id, json children = json::array(), int polls_until_complete = 0) {
    browser_.frames[id].snapshot =
        Snapshot({{Control("input", "text", "f" + std::to_string(id))}}, std::move(children));
    browser_.frames[id].polls_until_complete = polls_until_complete;
  }

  void RunMain() {
    LiveDocumentView view(&browser_);
    CFormInputEng::Main(&view, &data_);
  }

  FakeClock clock_;
  ScopedClock clock_scope_;
  CData data_;
  FakeBrowser browser_;
};

TEST_F(LiveDocumentTest, MainWalksTwoLevelsOfFramesAndNeverTheThird) {
  AddFrame(0, {Child(1), {{"browser", false}, {"frameId", -1}}, Child(2)});
  AddFrame(1, {Child(3)});
  AddFrame(2);  // a cross-origin inline frame is a frame like any other
  AddFrame(3, {Child(4)});
  AddFrame(4);
  RunMain();

  for (int frame : {0, 1, 2, 3}) EXPECT_EQ(browser_.CountOf("snapshot", frame), 1) << frame;
  EXPECT_EQ(browser_.PollsOf(4), 0);
  EXPECT_EQ(browser_.CountOf("snapshot", 4), 0);
}

// Firefox names frames by window ids beyond 32 bits; they reach the frame
// whole, or the fill would see a malformed snapshot and write nothing.
TEST_F(LiveDocumentTest, FrameIdsBeyondThirtyTwoBitsAreFramesLikeAnyOther) {
  constexpr FrameId kFirefoxFrame = 19'327'352'833;
  AddFrame(0, {Child(kFirefoxFrame)});
  AddFrame(kFirefoxFrame);
  RunMain();
  EXPECT_EQ(browser_.CountOf("snapshot", 0), 1);
  EXPECT_EQ(browser_.CountOf("snapshot", kFirefoxFrame), 1);
}

// Each request is a round trip through the browser: a tab that has loaded
// is filled with one look at the tab, one snapshot and one write, and a
// frame still loading is polled by the snapshot request itself.
TEST_F(LiveDocumentTest, ALoadedPageCostsThreeRequestsAndALoadingFrameNoExtraOne) {
  json body =
      R"(<body xmlns="http://www.w3.org/1999/xhtml"><form>パスワード<input type="password" name="pw" /></form></body>)";
  browser_.frames[0].snapshot =
      Snapshot({{Control("input", "password", "pw")}}, json::array(), body);
  RunMain();
  std::vector<std::string> ops;
  for (const json& request : browser_.requests) ops.push_back(request.value("op", ""));
  EXPECT_EQ(ops, (std::vector<std::string>{"tab", "snapshot", "write"}));

  browser_.requests.clear();
  AddFrame(0, {Child(1)});
  AddFrame(1, json::array(), 3);
  RunMain();
  EXPECT_EQ(browser_.PollsOf(1), 4);
  EXPECT_EQ(browser_.CountOf("snapshot", 1), 4);  // the polls; no separate snapshot
  EXPECT_EQ(browser_.CountOf("readyState", 1), 0);
}

// A page reported with its first look is filled without a request before
// its write; a first look that is not of a complete document, or not a
// snapshot at all, leaves the page to be asked as usual.
TEST_F(LiveDocumentTest, AFirstLookFromTheLoadReportSavesTheTabAndSnapshotRequests) {
  json body =
      R"(<body xmlns="http://www.w3.org/1999/xhtml"><form>パスワード<input type="password" name="pw" /></form></body>)";
  const json page = Snapshot({{Control("input", "password", "pw")}}, json::array(), body);
  json loading = page;
  loading["readyState"] = "interactive";
  const struct {
    json snapshot;
    std::vector<std::string> ops;
  } cases[] = {
      {page, {"write"}},
      {loading, {"snapshot", "write"}},
      {json{{"readyState", "complete"}, {"forms", 3}}, {"snapshot", "write"}},
  };
  for (const auto& one : cases) {
    browser_ = FakeBrowser();
    browser_.frames[0].snapshot = page;
    LiveDocumentView view(&browser_, LoadedPage{{{"status", "complete"}}, one.snapshot});
    CFormInputEng::Main(&view, &data_);
    std::vector<std::string> ops;
    for (const json& request : browser_.requests) ops.push_back(request.value("op", ""));
    EXPECT_EQ(ops, one.ops) << one.snapshot.dump();
    ASSERT_EQ(browser_.writes.size(), 1u) << one.snapshot.dump();
    EXPECT_EQ(browser_.writes[0]["token"], 7);
  }
}

// Password boxes are written whatever their label, so they show what the
// live model keeps from the page: a box the extension saw hidden, and every
// box of a frame whose element does not show, get nothing.
TEST_F(LiveDocumentTest, ControlsTheUserCannotSeeGetNothing) {
  const json pw = R"(<body><form>パスワード<input type="password" name="pw" /></form></body>)";
  const json two =
      R"(<body><form>パスワード<input type="password" name="a" /><input type="password" name="b" /></form></body>)";
  json hidden = Control("input", "password", "b");
  hidden["hidden"] = true;
  json hidden_frame = Child(1);
  hidden_frame["hidden"] = true;
  browser_.frames[0].snapshot =
      Snapshot({{Control("input", "password", "a"), hidden}}, {hidden_frame, Child(2)}, two);
  browser_.frames[1].snapshot = Snapshot({{Control("input", "password", "pw")}}, json::array(), pw);
  browser_.frames[2].snapshot = Snapshot({{Control("input", "password", "pw")}}, json::array(), pw);
  data_.LoginPassword = "secret";
  RunMain();
  std::map<FrameId, std::vector<int>> written;
  for (const json& request : browser_.writes)
    for (const json& write : request["writes"])
      written[request["frame"]].push_back(write["control"]);
  EXPECT_EQ(written, (std::map<FrameId, std::vector<int>>{{0, {0}}, {2, {0}}}));
}

// Automatic input fills a page only where the user chose its site: the
// filter sees the top document's own address, and a page it refuses is,
// frames and all, a page without forms.
TEST_F(LiveDocumentTest, APageFilterDecidesByTheTopDocumentsAddress) {
  AddFrame(0, {Child(1)});
  AddFrame(1);
  browser_.frames[0].snapshot["url"] = "https://shop.example/entry";
  data_.NameKanji = Sjis("山田　花子");
  std::vector<std::string> asked;
  for (bool allow : {false, true}) {
    browser_.requests.clear();
    browser_.writes.clear();
    LiveDocumentView view(&browser_);
    view.SetPageFilter([&](const std::string& url) {
      asked.push_back(url);
      return allow;
    });
    CFormInputEng::Main(&view, &data_);
    EXPECT_EQ(view.TopUrl(), "https://shop.example/entry");
    EXPECT_EQ(browser_.CountOf("snapshot", 1), allow ? 1 : 0) << allow;
  }
  ASSERT_FALSE(asked.empty());
  for (const std::string& url : asked) EXPECT_EQ(url, "https://shop.example/entry");
  // Without a filter (a fill by hand) the page is filled as before.
  browser_.requests.clear();
  RunMain();
  EXPECT_EQ(browser_.CountOf("snapshot", 1), 1);
}

TEST_F(LiveDocumentTest, AFrameThatNeverLoadsEndsTheFillWithinAboutAMinute) {
  AddFrame(0, {Child(1), Child(2)});
  AddFrame(1, json::array(), 1 << 30);
  AddFrame(2);
  RunMain();

  EXPECT_EQ(browser_.PollsOf(1), 602);
  EXPECT_EQ(browser_.PollsOf(2), 0);  // frames after it are not looked at
  EXPECT_LE(clock_.MonotonicMilliseconds(), 61'000);
}

TEST_F(LiveDocumentTest, AFrameThatStopsAnsweringIsNotAskedAgain) {
  AddFrame(0, {Child(1)});
  AddFrame(1);
  browser_.frames[1].answers = false;
  RunMain();

  EXPECT_EQ(browser_.PollsOf(1), 1);
  EXPECT_LE(clock_.MonotonicMilliseconds(), 61'000);
}

TEST_F(LiveDocumentTest, ABrowserThatGoesMidWayEndsTheWaitsAtOnce) {
  for (const size_t answered : {0u, 1u, 5u}) {  // before the tab, before and in the frame wait
    SCOPED_TRACE(answered);
    browser_.requests.clear();
    browser_.close_after = answered;
    AddFrame(0, {Child(1)});
    AddFrame(1, json::array(), 1 << 30);
    const long long started = clock_.MonotonicMilliseconds();
    RunMain();
    // A few polls before it went, never the minute's wait.
    EXPECT_LE(clock_.MonotonicMilliseconds() - started, 1000);
    EXPECT_TRUE(browser_.writes.empty());
  }
}

TEST_F(LiveDocumentTest, AClosedTabEndsTheFillQuietly) {
  AddFrame(0);
  browser_.tab_open = false;
  RunMain();

  EXPECT_EQ(browser_.CountOf("snapshot", 0), 0);
  EXPECT_LE(clock_.MonotonicMilliseconds(), 61'000);
}

TEST_F(LiveDocumentTest, WritesGoBackAsOneBatchWhenTheDocumentIsReleased) {
  browser_.frames[0].snapshot =
      Snapshot({{Control("input", "text", "name"), Control("select", "", "pref")},
                {Control("input", "checkbox", "agree", "on"), Control("other", "", "")}});
  {
    LiveDocumentView view(&browser_);
    std::shared_ptr<HtmlDocument> document = view.BrowserDocument();
    ASSERT_EQ(document->FormCount(), 2);
    HtmlForm* first = document->Form(0);
    HtmlForm* second = document->Form(1);
    ASSERT_EQ(second->Length(), 2);
    EXPECT_EQ(second->Item(0)->Value(), "on");
    EXPECT_EQ(second->Item(1)->Tag(), ControlTag::kOther);
    EXPECT_EQ(second->Item(2), nullptr);

    first->Item(0)->PutValue(Sjis("山田"));
    first->Item(1)->PutSelectedIndex(13);
    first->Item(1)->PutValue("ignored: a select takes no value");
    second->Item(0)->PutChecked();
    EXPECT_TRUE(browser_.writes.empty());  // nothing leaves before the document is done
  }
  ASSERT_EQ(browser_.writes.size(), 1u);
  const json& batch = browser_.writes[0];
  EXPECT_EQ(batch["frame"], 0);
  EXPECT_EQ(batch["token"], 7);
  EXPECT_EQ(batch["writes"], json::parse(R"([
      {"control": 0, "op": "value", "value": "山田"},
      {"control": 1, "op": "select", "index": 13},
      {"control": 2, "op": "check"}])"));
}

TEST_F(LiveDocumentTest, LargeWriteSetsAreSplitUnderTheMessageLimit) {
  browser_.max_request = 10'000;
  json controls = json::array();
  for (int i = 0; i < 51; ++i) controls.push_back(Control("textarea", "", "t"));
  browser_.frames[0].snapshot = Snapshot({controls});
  {
    LiveDocumentView view(&browser_);
    std::shared_ptr<HtmlDocument> document = view.BrowserDocument();
    HtmlForm* form = document->Form(0);
    for (int i = 0; i < 50; ++i) form->Item(i)->PutValue(std::string(1000, 'a' + i % 26));
    form->Item(50)->PutValue(std::string(20'000, 'z'));  // can never fit
  }
  ASSERT_GT(browser_.writes.size(), 1u);
  int next = 0;
  for (const json& batch : browser_.writes) {
    EXPECT_LE(batch.dump().size() + 32, browser_.max_request);  // with room for the id
    for (const json& write : batch["writes"]) EXPECT_EQ(write["control"], next++);
  }
  EXPECT_EQ(next, 50);
}

TEST_F(LiveDocumentTest, BodyTextNamesAndStatementsReachTheEngineAsCp932) {
  json body = R"(<body><p class="x">氏名</p></body>)";
  json control = Control("input", "text", "お名前");
  control["stated"] = {{"label", "フリガナ"}, {"placeholder", "例）ヤマダ"}, {"readOnly", true}};
  browser_.frames[0].snapshot = Snapshot({{control}}, json::array(), body);
  LiveDocumentView view(&browser_);
  std::shared_ptr<HtmlDocument> document = view.BrowserDocument();
  const FormControl* read = document->Form(0)->Item(0);
  EXPECT_EQ(read->Name(), Sjis("お名前"));
  EXPECT_EQ(read->Statements().label, Sjis("フリガナ"));
  EXPECT_EQ(read->Statements().placeholder, Sjis("例）ヤマダ"));
  EXPECT_TRUE(read->Statements().read_only);
  EXPECT_TRUE(Contains(document->BodyInnerHtml(), Sjis("氏名")));
}

// The page's controls outside every form come as one more group, written
// after the forms' controls; the page text marks each control's place.
TEST_F(LiveDocumentTest, ControlsNoFormOwnsAndPlacesReachTheEngine) {
  json in_form = Control("input", "text", "sei");
  in_form["place"] = 1;
  json unnamed = Control("input", "text", "");
  unnamed["place"] = 0;
  json snapshot = Snapshot(
      {{in_form}}, json::array(),
      R"(<body>名<input type="text"/><form><p>姓<input type="text" name="sei"/></p></form></body>)");
  snapshot["unowned"] = {unnamed, Control("other", "", "")};
  browser_.frames[0].snapshot = snapshot;
  {
    LiveDocumentView view(&browser_);
    std::shared_ptr<HtmlDocument> document = view.BrowserDocument();
    HtmlForm* unowned = document->UnownedControls();
    ASSERT_NE(unowned, nullptr);
    ASSERT_EQ(unowned->Length(), 2);
    EXPECT_EQ(unowned->Item(0)->Place(), 0);
    EXPECT_EQ(document->Form(0)->Item(0)->Place(), 1);
    const std::string text = WithoutPlaceMarks(document->BodyInnerHtmlWithPlaces(), true);
    EXPECT_TRUE(Contains(text, "<INPUT@0 type=text>")) << text;
    EXPECT_TRUE(Contains(text, "<INPUT@1 type=text name=sei>")) << text;
    EXPECT_EQ(document->BodyInnerHtml().find(kPlaceMark), std::string::npos);
    unowned->Item(0)->PutValue("x");
  }
  ASSERT_EQ(browser_.writes.size(), 1u);
  EXPECT_EQ(browser_.writes[0]["writes"][0]["control"], 1);  // after the form's one control
}

TEST_F(LiveDocumentTest, AMalformedSnapshotCountsAsADocumentWithoutForms) {
  browser_.frames[0].snapshot = {{"readyState", "complete"}, {"forms", "none"}};
  LiveDocumentView view(&browser_);
  std::shared_ptr<HtmlDocument> document = view.BrowserDocument();
  EXPECT_EQ(document->FormCount(), -1);
  EXPECT_EQ(document->Form(0), nullptr);
  EXPECT_EQ(document->BodyInnerHtml(), "");
  EXPECT_TRUE(document->EmbeddedObjects().empty());
  EXPECT_EQ(browser_.CountOf("snapshot", 0), 1);  // asked once, not again
}

}  // namespace
}  // namespace kakikomi::bridge
