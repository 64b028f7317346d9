// A fill's explanation: every control gets an entry, a filled one says what
// it was taken for and which signal decided, an empty one why it stayed so.
#include "engine/core/fill_explanation.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "engine/core/fill_document.h"
#include "engine/dom/standalone_document.h"
#include "tests/data/example_profile.h"

namespace kakikomi {
namespace {

// One box for each thing the explanation tells apart.
constexpr char kPage[] = R"(<!DOCTYPE html><meta charset="utf-8"><body><form>
<p><input type="text" name="zip"></p>
<p>お名前 <input type="text" name="n1"></p>
<p>建物名 <input type="text" name="b"></p>
<p><input type="text" name="q7"></p>
<p>好きな色 <input type="text" name="color"></p>
<p>ご意見 <textarea name="opinion"></textarea></p>
<p>性別 <input type="radio" name="sex" value="m">男性 <input type="radio" name="sex" value="f">女性</p>
<p>ご連絡用 <input type="text" name="c9" autocomplete="email"></p>
<div><input type="text" name="p1" placeholder="フリガナ"></div>
<p>メールアドレス <input type="text" name="m1" style="display:none"></p>
<p>電話番号 <input type="text" name="t1" maxlength="4"></p>
<p>項目B <input type="text" name="o1" autocomplete="organization"></p>
<p>項目C <input type="text" name="e2" autocomplete="email"></p>
<div><select name="y1" aria-label="生年月日（年）"><option>1989</option><option>1990</option></select></div>
<div><select name="visit" aria-label="ご来店のきっかけ"><option>雑誌</option><option>友人</option></select></div>
<p>パスワード <input type="password" name="pw"></p>
<h3>保護者の方</h3>
<p>お名前 <input type="text" name="g1"></p>
<input type="hidden" name="campaign" value="x">
<input type="submit" value="送信"></form>)";

// Each control's entry by name ("sex#7" for a radio at element 7).
std::map<std::string, ControlReport> Explain(const CData& data) {
  std::string error;
  std::shared_ptr<StandaloneDocument> page =
      StandaloneDocument::FromBytes(kPage, "/e.html", &error);
  EXPECT_NE(page, nullptr) << error;
  DocumentReport report;
  FillDocument(page, data, RealFillers(), &report);
  std::map<std::string, ControlReport> by_name;
  for (const ControlReport& c : report.controls) {
    std::string key = c.name;
    if (c.type == "radio") key += "#" + std::to_string(c.listed.element);
    by_name[key] = c;
  }
  return by_name;
}

TEST(FillExplanationTest, EveryControlSaysWhatDecidedOrWhyNot) {
  FakeClock clock({2026, 12, 10});
  ScopedClock scoped(&clock);
  const std::unique_ptr<CData> data = data_testing::ExampleProfileData();
  const std::map<std::string, ControlReport> e = Explain(*data);
  ASSERT_EQ(e.size(), 20u);  // every control, the submit button too

  struct Filled {
    const char* key;
    const char* item;
    const char* format;
    const char* signal;
    const char* evidence;
    const char* word;
  };
  const Filled filled[] = {
      {"n1", "SeiKanji+MeiKanji", "kanji-space", "label", "お名前", "お名前"},
      {"zip", "ZipUpper+ZipLower", "hyphen", "name", "zip", "zip"},
      {"sex#7", "Sex", "choice", "label", "性別", "性別"},
      {"c9", "MailAccount+MailDomain", "address", "autocomplete", "email", ""},
      {"p1", "SeiKana+MeiKana", "katakana-space", "placeholder", "フリガナ", "フリガナ"},
      {"y1", "BirthYear+BirthMonth+BirthDay", "choice", "aria-label", "生年月日（年）", "生年"},
      {"pw", "LoginPassword", "text", "password", "", ""},
  };
  for (const Filled& f : filled) {
    SCOPED_TRACE(f.key);
    const ControlReport& c = e.at(f.key);
    EXPECT_NE(c.wrote, ControlReport::Wrote::kNothing);
    EXPECT_EQ(c.what, (ItemForm{f.item, f.format}));
    EXPECT_EQ(c.signal, f.signal);
    EXPECT_EQ(SjisToUtf8(c.evidence), f.evidence);
    EXPECT_EQ(SjisToUtf8(c.word), f.word);
    EXPECT_EQ(c.reason, "");
  }
  EXPECT_EQ(e.at("pw").value, kMaskedPassword);

  const std::map<std::string, std::string> empty = {
      {"b", "not-in-profile"},    // 建物名, and the profile has no building
      {"q7", "no-label"},         // nothing before it, a name that says nothing
      {"color", "unrecognised"},  // a label no rule knows
      {"visit", "unrecognised"},  // its own label, which no rule knows
      {"opinion", "own-words"},   // the user's own words, never a profile value
      {"sex#6", "other-choice"},  // the group's other button is ticked
      {"g1", "other-person"},     // a guardian's name, not the user's
      {"m1", "hidden"},           // never filled where the user cannot see it
      {"t1", "does-not-fit"},     // the phone number in no form of four characters
      {"o1", "not-in-profile"},   // stated for an organisation, which no profile holds
      {"e2", "conflict"},         // stated for the mail address, which c9 took
      {"campaign", "not-fillable"},
      {"", "not-fillable"},  // the submit button
  };
  for (const auto& [key, reason] : empty) {
    SCOPED_TRACE(key);
    const ControlReport& c = e.at(key);
    EXPECT_EQ(c.wrote, ControlReport::Wrote::kNothing);
    EXPECT_EQ(c.reason, reason);
    EXPECT_EQ(c.signal, "");
  }
}

// The home phone and the mobile share their last two parts (1234, 5678):
// each box is explained as the number its row was filled with.
TEST(FillExplanationTest, APhoneRowsPartsAreItemsOfItsOwnNumber) {
  const std::unique_ptr<CData> data = data_testing::ExampleProfileData();
  std::string error;
  std::shared_ptr<StandaloneDocument> page = StandaloneDocument::FromBytes(
      R"(<!DOCTYPE html><meta charset="utf-8"><body><form>
<p>携帯電話 <input name="m1" size="4">-<input name="m2" size="4">-<input name="m3" size="4"></p>
<p>電話番号 <input name="t1" size="4">-<input name="t2" size="4">-<input name="t3" size="4"></p>
</form>)",
      "/p.html", &error);
  ASSERT_NE(page, nullptr) << error;
  DocumentReport report;
  FillDocument(page, *data, RealFillers(), &report);
  std::map<std::string, std::string> items;
  for (const ControlReport& c : report.controls) items[c.name] = c.what.item;
  const std::map<std::string, std::string> expected = {
      {"m1", "Mobile1"}, {"m2", "Mobile2"}, {"m3", "Mobile3"},
      {"t1", "Tel1"},    {"t2", "Tel2"},    {"t3", "Tel3"},
  };
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace kakikomi
