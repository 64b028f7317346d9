// A page's remembered corrections go in before the rules: the boxes the
// user corrected get the item and form remembered, a box the user cleared
// stays empty, and the rules fill the rest of the page as before.
#include "engine/core/remembered_first.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/clock.h"
#include "engine/core/fill_document.h"
#include "engine/dom/standalone_document.h"
#include "tests/data/example_profile.h"

namespace kakikomi {
namespace {

constexpr char kPage[] = R"(<!DOCTYPE html><meta charset="utf-8"><body><form>
<p>お名前 <input type="text" name="name"></p>
<p>フリガナ <input type="text" name="kana"></p>
<p>郵便番号 <input type="text" name="code"></p>
<p>メールアドレス <input type="text" name="mail"></p>
<p>備考 <input type="text"></p>
<input type="submit" value="送信"></form>)";
constexpr char kPath[] = "/remembered/entry.html";

// What the fill wrote, by name ("#4" for the unnamed box at place 3).
std::map<std::string, std::string> Fill(const CData& data, const char* path = kPath) {
  std::string error;
  std::shared_ptr<StandaloneDocument> page = StandaloneDocument::FromBytes(kPage, path, &error);
  EXPECT_NE(page, nullptr) << error;
  FillDocument(page, data);
  std::map<std::string, std::string> written;
  for (const RecordedWrite& w : page->Writes())
    written[w.name.empty() ? "#" + std::to_string(w.element_index) : w.name] = w.value;
  return written;
}

TEST(RememberedFirstTest, CorrectionsBeforeTheRules) {
  FakeClock clock({2026, 12, 10});
  ScopedClock scoped(&clock);
  std::unique_ptr<CData> data = data_testing::ExampleProfileData();
  const std::map<std::string, std::string> by_rules = Fill(*data);
  ASSERT_EQ(by_rules.at("name"), "山田　花子");
  ASSERT_EQ(by_rules.at("kana"), "ヤマダ　ハナコ");
  ASSERT_EQ(by_rules.at("mail"), "hanako@example.jp");
  ASSERT_EQ(by_rules.count("#4"), 0u);

  auto book = std::make_shared<CorrectionBook>();
  book->sites.push_back({"file:///remembered/entry.html",
                         {{{"name", 0, -1}, false, {"SeiKanji+MeiKanji", "kanji"}},
                          {{"kana", 0, -1}, true, {}},
                          {{"code", 0, -1}, false, {"ZipUpper+ZipLower", "hyphen-fullwidth"}},
                          {{"", 0, 4}, false, {"Tel1+Tel2+Tel3", "hyphen"}},
                          // A form the profile has no value for writes nothing.
                          {{"mail", 0, -1}, false, {"Fax1+Fax2+Fax3", "hyphen"}}}});
  data->Corrections = book;

  std::map<std::string, std::string> expected = by_rules;
  expected["name"] = "山田花子";
  expected.erase("kana");
  expected["code"] = "１００－０００１";
  expected["#4"] = "03-1234-5678";
  expected.erase("mail");
  EXPECT_EQ(Fill(*data), expected);
  // Another page of the same site has its own corrections, none here.
  EXPECT_EQ(Fill(*data, "/remembered/other.html"), by_rules);
}

}  // namespace
}  // namespace kakikomi
