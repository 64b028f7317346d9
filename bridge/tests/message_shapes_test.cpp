/*
 * Checks the parsers that stand between the browser's JSON and the bridge: ParseSnapshot for a
 * frame's snapshot, ReplyProblem for a reply, and ParseStart and ParseLoaded for the extension's
 * messages. Each test starts from a message that parses, then changes one field at a time and
 * checks that the change is refused, with a reason where the parser gives one.
 */
#include "bridge/message_shapes.h"

#include <gtest/gtest.h>

#include "bridge/tests/fake_browser.h"

namespace kakikomi::bridge {
namespace {

using nlohmann::json;
using testing::Control;
using testing::Snapshot;

TEST(MessageShapesTest, SnapshotsOfTheWrongShapeAreRefusedWithAReason) {
  // The valid base holds one form with one text box and one child frame, frame 3.
  const json good = Snapshot({{Control("input", "text", "a")}}, {testing::Child(3)});
  struct Case {
    const char* name;
    json snapshot;
  };
  std::vector<Case> cases;
  // Each case is a copy of the good snapshot changed by one lambda and stored with a name that is
  // printed if the case wrongly parses.
  auto with = [&](const char* name, auto change) {
    json copy = good;
    change(copy);
    cases.push_back({name, copy});
  };
  with("forms not a list", [](json& s) { s["forms"] = "x"; });
  with("form not a list", [](json& s) { s["forms"] = {1}; });
  with("unknown tag", [](json& s) { s["forms"][0][0]["tag"] = "button"; });
  with("maxLength not a number", [](json& s) { s["forms"][0][0]["maxLength"] = "8"; });
  // 1 << 40 does not fit an int, so the size is refused rather than cut.
  with("size beyond int", [](json& s) { s["forms"][0][0]["size"] = 1LL << 40; });
  with("name missing", [](json& s) { s["forms"][0][0].erase("name"); });
  with("place not a number", [](json& s) { s["forms"][0][0]["place"] = "3"; });
  // -1 is the lowest place accepted; -2 is refused.
  with("place below -1", [](json& s) { s["forms"][0][0]["place"] = -2; });
  with("unowned controls not a list", [](json& s) { s["unowned"] = 3; });
  with("unowned control without a tag", [](json& s) {
    s["unowned"] = json::array({Control("input", "text", "")});
    s["unowned"][0].erase("tag");
  });
  with("token missing", [](json& s) { s.erase("token"); });
  with("frame id missing", [](json& s) { s["frames"][0].erase("frameId"); });
  // 2^53 + 1 is beyond the integers a JavaScript number holds exactly, so it is refused, while the
  // much smaller Firefox id below passes whole.
  with("frame id beyond a script's whole numbers",
       [](json& s) { s["frames"][0]["frameId"] = (1LL << 53) + 1; });
  with("browser flag not boolean", [](json& s) { s["frames"][0]["browser"] = 1; });
  // The body must be a complete markup string whose root is a body element; an object tree, plain
  // text and unclosed markup are all refused.
  with("body in the old tree form", [](json& s) { s["body"] = {{"e", "body"}}; });
  with("body not an element", [](json& s) { s["body"] = "text"; });
  with("body cut short", [](json& s) { s["body"] = "<body><p>x"; });
  with("statements not an object", [](json& s) { s["forms"][0][0]["stated"] = "x"; });
  with("a stated label not a text", [](json& s) { s["forms"][0][0]["stated"]["label"] = 3; });
  with("readOnly not a flag", [](json& s) { s["forms"][0][0]["stated"]["readOnly"] = "yes"; });
  with("hidden flag not boolean", [](json& s) { s["forms"][0][0]["hidden"] = "true"; });
  with("frame's hidden flag not boolean", [](json& s) { s["frames"][0]["hidden"] = 0; });
  with("address not a text", [](json& s) { s["url"] = 7; });

  std::string reason;
  // The unchanged snapshot must parse first, so each failure below can come only from its one
  // change.
  ASSERT_TRUE(ParseSnapshot(good, &reason).has_value()) << reason;
  json firefox = good;
  firefox["frames"][0]["frameId"] = 19'327'352'833LL;  // Firefox's window ids pass whole
  auto parsed = ParseSnapshot(firefox, &reason);
  ASSERT_TRUE(parsed.has_value()) << reason;
  EXPECT_EQ(parsed->frames[0].frame_id, 19'327'352'833LL);
  json stated = good;
  stated["forms"][0][0]["stated"] = {{"label", "お名前"}, {"pattern", "\\d+"}, {"readOnly", true}};
  parsed = ParseSnapshot(stated, &reason);
  ASSERT_TRUE(parsed.has_value()) << reason;
  const ControlStatements& read = parsed->forms[0][0].stated;
  EXPECT_EQ(read.label, "お名前");
  EXPECT_EQ(read.pattern, "\\d+");
  EXPECT_TRUE(read.read_only);
  // A stated field that is absent reads as an empty string.
  EXPECT_EQ(read.placeholder, "");
  // What the user cannot see, and the address, come when the extension
  // knows them; without them nothing is hidden.
  EXPECT_FALSE(parsed->forms[0][0].hidden);
  EXPECT_FALSE(parsed->frames[0].hidden);
  // With no hidden flags and no address given, nothing is hidden and the address is empty.
  EXPECT_EQ(parsed->url, "");
  json seen = good;
  seen["forms"][0][0]["hidden"] = true;
  seen["frames"][0]["hidden"] = true;
  seen["url"] = "https://example.jp/entry";
  parsed = ParseSnapshot(seen, &reason);
  ASSERT_TRUE(parsed.has_value()) << reason;
  EXPECT_TRUE(parsed->forms[0][0].hidden);
  EXPECT_TRUE(parsed->frames[0].hidden);
  EXPECT_EQ(parsed->url, "https://example.jp/entry");
  for (const Case& c : cases) {
    reason.clear();
    EXPECT_FALSE(ParseSnapshot(c.snapshot, &reason).has_value()) << c.name;
    // Every refusal must also fill in a reason.
    EXPECT_FALSE(reason.empty()) << c.name;
  }
}

TEST(MessageShapesTest, RepliesAndStartMessages) {
  // ReplyProblem is false for a well-formed reply: a numeric id, and either ok with an object
  // result or not ok with an error; a text id, a non-object result, or a failure without an error
  // are each a problem.
  EXPECT_FALSE(ReplyProblem({{"id", 3}, {"ok", true}, {"result", json::object()}}));
  EXPECT_FALSE(ReplyProblem({{"id", 3}, {"ok", false}, {"error", "no frame"}}));
  EXPECT_TRUE(ReplyProblem({{"id", "3"}, {"ok", true}, {"result", json::object()}}));
  EXPECT_TRUE(ReplyProblem({{"id", 3}, {"ok", true}, {"result", 1}}));
  EXPECT_TRUE(ReplyProblem({{"id", 3}, {"ok", false}}));

  std::string reason;
  auto start = ParseStart({{"type", "start"}, {"version", 1}, {"tab", 12}}, &reason);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->tab, 12);
  // Only version 1 and the type "start" are accepted; a tab of -1 is refused.
  EXPECT_FALSE(ParseStart({{"type", "start"}, {"version", 2}, {"tab", 12}}, &reason));
  EXPECT_FALSE(ParseStart({{"type", "start"}, {"version", 1}, {"tab", -1}}, &reason));
  EXPECT_FALSE(ParseStart({{"type", "hello"}, {"version", 1}, {"tab", 1}}, &reason));

  auto loaded =
      ParseLoaded({{"type", "loaded"}, {"tab", 4}, {"url", "http://a.example/"}}, &reason);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->tab, 4);
  EXPECT_EQ(loaded->url, "http://a.example/");
  // The url of a loaded message is optional and reads as empty when absent, but a url that is not
  // text, or a tab of -2, is refused.
  EXPECT_EQ(ParseLoaded({{"type", "loaded"}, {"tab", 4}}, &reason)->url, "");
  EXPECT_FALSE(ParseLoaded({{"type", "loaded"}, {"tab", 4}, {"url", 1}}, &reason));
  EXPECT_FALSE(ParseLoaded({{"type", "loaded"}, {"tab", -2}}, &reason));
}

}  // namespace
}  // namespace kakikomi::bridge
