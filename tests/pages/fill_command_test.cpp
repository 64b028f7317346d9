// The fill and dump commands end to end: what they print, what --html
// writes, and how bad arguments are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_kakikomi.h"

namespace {

namespace test_support = kakikomi::test_support;

namespace fs = std::filesystem;

// Root of the source tree; the example page and profile are reached under its examples directory.
const fs::path kSource = HAKOBUNE_SOURCE_DIR;

// Runs the command with its stderr discarded.
test_support::CommandRun Kakikomi(const std::string& args) {
  return test_support::RunKakikomi(args);
}

// The path is wrapped in single quotes, like every other path these tests put into a command line,
// so it stays one argument even if it holds spaces.
std::string Example(const std::string& name) {
  return "'" + (kSource / "examples" / name).string() + "'";
}

TEST(FillCommandTest, FillsTheExamplePageAndWritesTheFilledPage) {
  // A fixed name in the temp directory, removed first so that a file left by an earlier run cannot
  // pass for one this run wrote.
  const fs::path html = fs::temp_directory_path() / "kakikomi_fill_test_out.html";
  fs::remove(html);
  // --today fixes the date the command works from, so the expected writes do not depend on when
  // the test runs.
  const test_support::CommandRun result =
      Kakikomi("fill " + Example("page.html") + " --profile " + Example("profile.json") +
               " --today 2026-12-10 --html '" + html.string() + "'");
  ASSERT_EQ(result.status, 0);
  // Standard output is a JSON array with one entry for each control that was given something.
  const nlohmann::json writes = nlohmann::json::parse(result.out);
  // What each control of the example form receives for the example profile:
  // a value, an option or a tick. Nothing else is written; the newsletter box
  // is left as it is.
  const std::map<std::string, std::string> expected = {
      {"login_id", "hanako1990"},
      {"login_pw", "Sakura-2024"},
      {"name_sei", "山田"},
      {"name_mei", "花子"},
      {"kana", "ヤマダ　ハナコ"},
      {"sex", "checked"},
      {"zip", "1000001"},
      {"pref", "東京都"},
      {"address", "千代田区千代田1-1"},
      {"mail", "hanako@example.jp"},
  };
  std::map<std::string, std::string> received;
  // A write carries a checked flag, an option_text or a value, and the loop folds each into one
  // string per name so the whole result can be compared in one step. A name written twice would
  // keep only its last write.
  for (const nlohmann::json& write : writes) {
    const std::string name = write["name"];
    if (write.contains("checked"))
      received[name] = write["checked"] == true ? "checked" : "unchecked";
    else if (write.contains("option_text"))
      received[name] = write["option_text"];
    else
      received[name] = write["value"];
  }
  // Map equality also fails on any extra name, so this same check shows that the newsletter box
  // received no write.
  EXPECT_EQ(received, expected);
  // The sex radio's 女性 button, not 男性.
  for (const nlohmann::json& write : writes)
    if (write["name"] == "sex") {
      // element is the control's index among the form's controls, the same index the --explain
      // entries run through in order.
      EXPECT_EQ(write["element"], 6);
    }

  // Every value listed went into the written page.
  std::ifstream in(html);
  std::stringstream page;
  // The whole written page is read into memory so that every value can be searched in it.
  page << in.rdbuf();
  for (const nlohmann::json& write : writes) {
    // Ticks have no value field and picks of a list have a non-string one, so only typed text is
    // looked for.
    if (!write.contains("value") || !write["value"].is_string()) continue;  // ticks, picks
    SCOPED_TRACE(write.dump());
    // A substring search proves only that the value is somewhere in the page, not which control
    // holds it.
    EXPECT_NE(page.str().find(write["value"].get<std::string>()), std::string::npos);
  }
  fs::remove(html);
}

TEST(FillCommandTest, ExplainListsEveryControlWithWhatDecidedOrWhyNot) {
  const test_support::CommandRun result =
      Kakikomi("fill " + Example("page.html") + " --profile " + Example("profile.json") +
               " --today 2026-12-10 --explain");
  ASSERT_EQ(result.status, 0);
  // --explain prints one entry per control instead of the writes.
  const nlohmann::json controls = nlohmann::json::parse(result.out);
  ASSERT_EQ(controls.size(), 14u);  // every control of the form, buttons and hidden ones too
  // Entries come in element order, so each entry's index is its element number.
  for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]["element"], i);
  // element: item, format, signal, evidence, word, reason.
  const std::map<int, std::vector<std::string>> expected = {
      {1, {"LoginPassword", "text", "password", "", "", ""}},
      {4, {"SeiKana+MeiKana", "katakana-space", "label", "フリガナ", "フリガナ", ""}},
      {5, {"", "", "", "", "", "other-choice"}},
      {6, {"Sex", "choice", "label", "性別", "性別", ""}},
      {7, {"ZipUpper+ZipLower", "plain", "label", "郵便番号", "郵便番号", ""}},
      {12, {"", "", "", "", "", "not-fillable"}},
  };
  for (const auto& [element, want] : expected) {
    const nlohmann::json& c = controls[element];
    SCOPED_TRACE(c.dump());
    const std::vector<std::string> got = {c["item"],     c["format"], c["signal"],
                                          c["evidence"], c["word"],   c["reason"]};
    EXPECT_EQ(got, want);
    // filled must be true exactly when no reason is given; a control that carries a reason is
    // never filled.
    EXPECT_EQ(c["filled"], want[5].empty());
  }
  EXPECT_EQ(controls[1]["value"], "********");  // the password never shows
}

TEST(FillCommandTest, RefusesBadArgumentsWithoutWritingAnything) {
  const fs::path html = fs::temp_directory_path() / "kakikomi_fill_refused.html";
  fs::remove(html);
  const fs::path bad_json = fs::temp_directory_path() / "kakikomi_fill_bad.json";
  // The file holds a JSON object cut off after its first key, so any parse of the profile fails.
  std::ofstream(bad_json) << "{\"SeiKanji\": ";
  // --html is added only to the cases that get past argument checks, so the check that no file
  // appears tests the refusal after reading.
  const std::string out = " --html '" + html.string() + "'";
  // In order: no page at all, an unknown flag, a day that does not exist in February, a missing
  // page file, a missing profile, and a profile that cannot be parsed.
  const std::string cases[] = {
      "fill",
      "fill " + Example("page.html") + " --bogus",
      "fill " + Example("page.html") + " --today 2026-02-30",
      "fill '/nonexistent/page.html' --profile " + Example("profile.json") + out,
      "fill " + Example("page.html") + " --profile '/nonexistent/p.json'" + out,
      "fill " + Example("page.html") + " --profile '" + bad_json.string() + "'" + out,
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    const test_support::CommandRun result = Kakikomi(args);
    EXPECT_NE(result.status, 0);
    // Nothing may reach standard output before the refusal, not even part of a result.
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(fs::exists(html));
  }
  fs::remove(bad_json);
}

TEST(FillCommandTest, DumpShowsTheAnnotatedTextAndThePageFlags) {
  const test_support::CommandRun result = Kakikomi("dump " + Example("page.html"));
  ASSERT_EQ(result.status, 0);
  // dump prints an object with a documents array; the example page is its first entry.
  const nlohmann::json document = nlohmann::json::parse(result.out)["documents"][0];
  const std::string text = document["annotatedText"];
  // Each control tag shows the place that ties it to its control.
  EXPECT_NE(text.find("<SELECT@8 name=pref list=##%選択してください##%埼玉県##%千葉県##%東京##%"
                      "神奈川県##%>"),
            std::string::npos);
  EXPECT_NE(text.find("お名前姓#<INPUT@2 type=text name=name_sei size=10>"), std::string::npos);
  // For this control the place, the form index and the element index all agree: place 2, form 0,
  // element 2.
  EXPECT_EQ(document["controls"][2]["place"], 2);
  EXPECT_EQ(document["controls"][2]["form"], 0);
  EXPECT_EQ(document["controls"][2]["element"], 2);
  // Hidden inputs are left out of the annotated text altogether.
  EXPECT_EQ(text.find("type=hidden"), std::string::npos);
  EXPECT_EQ(document["pageFlags"]["ChoiceSkip"], 1);  // no profile: nothing offered
  // notice appears only when a page has more controls than are walked; the next test covers that
  // case.
  EXPECT_FALSE(document.contains("notice"));
}

TEST(FillCommandTest, DumpSaysWhenAPageGoesPastWhatIsWalked) {
  const fs::path page = fs::temp_directory_path() / "kakikomi_dump_many_controls.html";
  {
    std::ofstream out(page);
    out << "<html><body><form>";
    // 10005 inputs, five more than the 10000 the notice says are walked.
    for (int i = 0; i < 10005; ++i) out << "<input name=q" << i << ">";
    out << "</form></body></html>";
  }
  const test_support::CommandRun result = Kakikomi("dump '" + page.string() + "'");
  // Removed before the assertions, so a failing assertion cannot leave the large file behind.
  fs::remove(page);
  ASSERT_EQ(result.status, 0);
  const nlohmann::json document = nlohmann::json::parse(result.out)["documents"][0];
  EXPECT_EQ(document["notice"],
            "the page has 10005 controls; the engine walks the first 10000 and fills nothing "
            "after them");
  // The controls array stops at the limit, not at the page's count.
  EXPECT_EQ(document["controls"].size(), 10000u);
}

}  // namespace
