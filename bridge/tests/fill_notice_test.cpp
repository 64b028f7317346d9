// What the extension is told after a fill: every control of each document
// with its key, what it received (a password masked) and why, sent once
// the document's writes are on their way; and the shape a correction
// report must have before anything of it is used.
#include "bridge/fill_notice.h"

#include <gtest/gtest.h>

#include "bridge/live_document.h"
#include "bridge/message_shapes.h"
#include "bridge/tests/fake_browser.h"
#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "tests/data/example_profile.h"

namespace kakikomi::bridge {
namespace {

using nlohmann::json;
using testing::Control;
using testing::FakeBrowser;
using testing::Snapshot;

// A real fill runs through the engine against a scripted browser, and then its report is sent, so
// the notice checked below shows what the engine actually did with this page rather than a report
// built by hand.
TEST(FillNoticeTest, EveryControlWithItsKeyWhatItReceivedAndWhy) {
  // The engine reads time through this scoped fake clock, so the fill does not depend on when the
  // test runs.
  FakeClock clock({2026, 12, 10});
  ScopedClock scoped(&clock);
  std::unique_ptr<CData> data = data_testing::ExampleProfileData();
  FakeBrowser browser;
  // Five controls cover each kind of key and outcome: two text boxes both named "name" to show
  // counting among same-named controls, a password box, an unnamed text box, and a submit button.
  browser.frames[0].snapshot =
      Snapshot({{Control("input", "text", "name"), Control("input", "password", "pw"),
                 Control("input", "text", ""), Control("input", "text", "name"),
                 Control("input", "submit", "")}},
               json::array(),
               "<body xmlns=\"http://www.w3.org/1999/xhtml\"><form>お名前<input type=\"text\" "
               "name=\"name\"/>パスワード<input type=\"password\" name=\"pw\"/><input "
               "type=\"text\"/><input type=\"text\" name=\"name\"/><input "
               "type=\"submit\"/></form></body>");
  // The snapshot's address is passed through into the notice unchanged.
  browser.frames[0].snapshot["url"] = "https://example.jp/entry";
  FillReport report;
  LiveDocumentView view(&browser);
  CFormInputEng::Main(&view, data.get(), &report);
  // The profile number given here, 3, is what the notice reports as its profile.
  SendFillReport(browser, report, 3);

  ASSERT_EQ(browser.notices.size(), 1u);
  // One write batch had already been recorded when the single notice was sent.
  EXPECT_EQ(browser.writes_before_notice[0], 1u);  // the page is filled before it is explained
  const json& notice = browser.notices[0];
  EXPECT_EQ(notice["type"], "filled");
  EXPECT_EQ(notice["profile"], 3);
  EXPECT_EQ(notice["frame"], 0);
  // The token 7 is the one the Snapshot helper puts in every snapshot, echoed back so the
  // extension can match the notice to the document it describes.
  EXPECT_EQ(notice["token"], 7);
  EXPECT_EQ(notice["url"], "https://example.jp/entry");
  const json& controls = notice["controls"];
  ASSERT_EQ(controls.size(), 5u);
  // A named control is keyed by its name and its count among controls of that name; controls[3] is
  // the second "name" box, so its nth is 1.
  EXPECT_EQ(controls[0]["key"], json({{"name", "name"}, {"nth", 0}}));
  EXPECT_EQ(controls[0]["value"], "山田　花子");
  EXPECT_EQ(controls[0]["item"], "SeiKanji+MeiKanji");
  EXPECT_EQ(controls[0]["format"], "kanji-space");
  EXPECT_EQ(controls[1]["value"], "********");
  EXPECT_EQ(controls[1]["signal"], "password");
  // The searched text must not appear anywhere in the serialized notice, not only in the masked
  // value field.
  EXPECT_EQ(notice.dump().find("Sakura-2024"), std::string::npos);
  // A control without a name is keyed by its place instead, here 2.
  EXPECT_EQ(controls[2]["key"], json({{"place", 2}}));
  EXPECT_EQ(controls[3]["key"], json({{"name", "name"}, {"nth", 1}}));
  EXPECT_EQ(controls[4]["place"], 4);
  // The submit button is still listed, with a reason instead of a value.
  EXPECT_EQ(controls[4]["reason"], "not-fillable");
  for (const json& control : controls) {
    SCOPED_TRACE(control.dump());
    // The same keys for every control.
    EXPECT_EQ(control.size(), controls[0].size());
  }
}

// A learn message reports what the user typed into each control after a fill, keyed the same way
// as the filled notice.
TEST(LearnMessageTest, OnlyAWellFormedReportIsLearnedFrom) {
  const json good = json::parse(R"({"type": "learn", "version": 1, "url": "https://a.jp/f",
      "profile": 2, "boxes": [
        {"key": {"name": "kana", "nth": 0}, "typed": "ヤマダ", "order": 1, "before": "SeiKanji"},
        {"key": {"place": 4}, "typed": "", "order": 3, "before": ""}]})");
  std::string reason;
  std::optional<LearnMessage> learn = ParseLearn(good, &reason);
  ASSERT_TRUE(learn) << reason;
  EXPECT_EQ(learn->profile, 2);
  ASSERT_EQ(learn->boxes.size(), 2u);
  // A name key parses with place -1; a place-only key parses with an empty name and nth 0.
  EXPECT_EQ(learn->boxes[0].key, (ControlKey{"kana", 0, -1}));
  // Typed text reaches the engine converted with Sjis.
  EXPECT_EQ(learn->boxes[0].typed, Sjis("ヤマダ"));
  EXPECT_EQ(learn->boxes[0].item_before, "SeiKanji");
  EXPECT_EQ(learn->boxes[1].key, (ControlKey{"", 0, 4}));

  // Each bad case is the good message with exactly one value replaced at a JSON pointer, so any
  // refusal comes from that one change.
  auto with = [&](const char* pointer, json value) {
    json message = good;
    message[json::json_pointer(pointer)] = std::move(value);
    return message;
  };
  json no_boxes = good;
  no_boxes.erase("boxes");
  // Refused: a version other than 1, another type, a profile given as a string, no boxes, an empty
  // key, an empty name, a negative nth or place, non-text typed, a null order, and typed text one
  // character over kMaxLearnedText.
  const json bad[] = {
      with("/version", 2),
      with("/type", "start"),
      with("/profile", "0"),
      no_boxes,
      with("/boxes/0/key", json::object()),
      with("/boxes/0/key/name", ""),
      with("/boxes/0/key/nth", -1),
      with("/boxes/1/key/place", -4),
      with("/boxes/0/typed", 5),
      with("/boxes/0/order", nullptr),
      with("/boxes/0/typed", std::string(kMaxLearnedText + 1, 'a')),
  };
  for (const json& message : bad) EXPECT_FALSE(ParseLearn(message, &reason)) << message.dump();
}

}  // namespace
}  // namespace kakikomi::bridge
