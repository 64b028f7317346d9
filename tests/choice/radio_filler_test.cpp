/*
 * Checks radio filling from page to result. Each case builds a label and buttons, changes one
 * field of the shared Profile(), runs the page through FillChoices, and compares the value
 * attributes of the ticked buttons and the table's LastFieldCode. The later tests read the
 * per-button answers the run recorded, which shows how a settled group answers for its other
 * buttons, how captions placed before the buttons are detected, and how groups are limited within
 * a form and across forms. The last test calls FillRadio directly on a hand-built table.
 */
#include "engine/choice/radio_filler.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/choice/choice_page.h"

namespace kakikomi {
namespace {

using choice_testing::FillChoices;
using choice_testing::Profile;
using choice_testing::Values;

// Builds one radio group as markup, with each button's caption placed right after it:
// Radios("sex", {{"m", "男性"}}) gives <input type=radio name=sex value=m>男性. Values are written
// unquoted, so a value with a space in it would end early.
std::string Radios(const std::string& name,
                   std::initializer_list<std::pair<const char*, const char*>> buttons) {
  std::string out;
  for (const auto& [value, caption] : buttons)
    out += std::string("<input type=radio name=") + name + " value=" + value + ">" + caption;
  return out;
}

// One row of the table test: profile edits a fresh Profile() before the run, ticked lists the
// expected value attributes in button order, and last_field_code is what LastFieldCode must hold
// afterwards; every case that ticks nothing expects -1.
struct Case {
  const char* title;
  std::string body;
  void (*profile)(CData&);
  Values ticked;
  int last_field_code;
};

// Leaves the default profile (男, 41, 既婚, 昭和, 大阪, さそり, O, 公務員) as it is, for cases that test those
// default answers.
void Keep(CData&) {}

TEST(RadioFillerTest, TicksTheButtonWhoseCaptionNamesTheProfileValue) {
  // The same four blood groups, captioned once in full-width and once in half-width letters,
  // shared by several cases below.
  const std::string blood_full =
      "血液型" + Radios("blood", {{"a", "Ａ型"}, {"b", "Ｂ型"}, {"o", "Ｏ型"}, {"ab", "ＡＢ型"}});
  const std::string blood_half =
      "血液型" + Radios("blood", {{"a", "A型"}, {"b", "B型"}, {"o", "O型"}, {"ab", "AB型"}});
  // With the default age 41 the case expects 40歳以上, with 35 it expects 30～39歳, and with 18 it
  // expects 20歳未満.
  const std::string age_ranges =
      "年齢" +
      Radios("age", {{"1", "20歳未満"}, {"2", "20～29歳"}, {"3", "30～39歳"}, {"4", "40歳以上"}});
  // Among the rows, a sex group of six buttons and a region list without 北海道's region are both
  // expected to stay unticked with LastFieldCode -1, and the AB-before-B rows expect a B profile
  // to skip the AB button even though its caption contains B型.
  const Case cases[] = {
      {"sex, captions after the buttons",
       "性別" + Radios("sex", {{"m", "男性"}, {"f", "女性"}, {"x", "回答しない"}}),
       [](CData& d) { d.SexIndex = 1; },
       {"f"},
       1010},
      {"sex, captions before the buttons (male)",
       "性別 男<input type=radio name=sex value=m> 女<input type=radio name=sex value=f>",
       Keep,
       {"m"},
       1010},
      {"sex, captions before the buttons (female)",
       "性別 男<input type=radio name=sex value=m> 女<input type=radio name=sex value=f>",
       [](CData& d) { d.SexIndex = 1; },
       {"f"},
       1010},
      {"a row of six answers is no sex question",
       "性別" + Radios("sex", {{"m", "男性"},
                               {"f", "女性"},
                               {"o", "その他"},
                               {"n", "回答しない"},
                               {"u", "不明"},
                               {"s", "秘密"}}),
       Keep,
       {},
       -1},
      {"no sex chosen",
       "性別" + Radios("sex", {{"m", "男性"}, {"f", "女性"}}),
       [](CData& d) { d.SexIndex = -1; },
       {},
       -1},
      {"married", "ご結婚" + Radios("mar", {{"y", "既婚"}, {"n", "未婚"}}), Keep, {"y"}, 1090},
      {"unmarried",
       "ご結婚" + Radios("mar", {{"y", "既婚"}, {"n", "未婚"}}),
       [](CData& d) { d.MarriageIndex = 1; },
       {"n"},
       1090},
      {"unmarried as 独身",
       Radios("mar", {{"y", "既婚者"}, {"n", "独身"}}),
       [](CData& d) { d.MarriageIndex = 1; },
       {"n"},
       1090},
      {"age ranges after an age label", age_ranges, [](CData& d) { d.Age = 35; }, {"3"}, 1070},
      {"age above the last bound", age_ranges, Keep, {"4"}, 1070},
      {"age below the first bound", age_ranges, [](CData& d) { d.Age = 18; }, {"1"}, 1070},
      {"decades",
       "年代" + Radios("age", {{"20", "20代"}, {"30", "30代"}, {"40", "40代"}}),
       Keep,
       {"40"},
       1070},
      {"halves of a decade",
       "年齢" + Radios("age", {{"a", "20代前半"}, {"b", "20代後半"}}),
       [](CData& d) { d.Age = 27; },
       {"b"},
       1070},
      {"a bracket for the other sex",
       "年代" + Radios("seg", {{"f30", "30代女性"}, {"a30", "30代"}}),
       [](CData& d) { d.Age = 33; },
       {"a30"},
       1070},
      {"an age label in front of another control arms no later group",
       "年齢<input type=text name=age><br>コース" +
           Radios("course", {{"a", "30代向け"}, {"b", "40代向け"}}),
       Keep,
       {},
       -1},
      {"occupation",
       "ご職業" + Radios("job", {{"1", "会社員"}, {"2", "公務員"}, {"3", "自営業"}}),
       Keep,
       {"2"},
       1080},
      {"era",
       "生年月日" + Radios("era", {{"s", "昭和"}, {"h", "平成"}, {"r", "令和"}}),
       Keep,
       {"s"},
       1060},
      {"era 令和",
       "生年月日" + Radios("era", {{"s", "昭和"}, {"h", "平成"}, {"r", "令和"}}),
       [](CData& d) { d.Era = 4; },
       {"r"},
       1060},
      {"region",
       "お住まいの地域" + Radios("area", {{"kt", "関東"}, {"kk", "近畿"}, {"ks", "九州"}}),
       Keep,
       {"kk"},
       1170},
      {"北海道 names no region",
       "お住まいの地域" + Radios("area", {{"th", "東北"}, {"kt", "関東"}, {"kk", "近畿"}}),
       [](CData& d) { d.ToDouHuKenIndex = 0; },
       {},
       -1},
      {"prefecture",
       "お住まい" + Radios("pref", {{"13", "東京都"}, {"27", "大阪府"}, {"0", "その他"}}),
       Keep,
       {"27"},
       1150},
      {"prefecture 東京都",
       "お住まい" + Radios("pref", {{"13", "東京都"}, {"27", "大阪府"}}),
       [](CData& d) { d.ToDouHuKenIndex = 12; },
       {"13"},
       1150},
      {"zodiac in kana",
       "星座" + Radios("z", {{"9", "てんびん座"}, {"10", "さそり座"}}),
       Keep,
       {"10"},
       1110},
      {"zodiac in kanji",
       "星座" + Radios("z", {{"9", "天秤座"}, {"10", "蠍座"}}),
       Keep,
       {"10"},
       1110},
      {"full-width blood types", blood_full, Keep, {"o"}, 1100},
      {"half-width blood types", blood_half, [](CData& d) { d.BloodTypeIndex = 3; }, {"ab"}, 1100},
      {"half-width B before AB", blood_half, [](CData& d) { d.BloodTypeIndex = 1; }, {"b"}, 1100},
      // AB型 holds B型: a B profile must not take the AB button listed first.
      {"half-width B after AB",
       "血液型" + Radios("blood", {{"ab", "AB型"}, {"b", "B型"}}),
       [](CData& d) { d.BloodTypeIndex = 1; },
       {"b"},
       1100},
      {"full-width B after AB",
       "血液型" + Radios("blood", {{"ab", "ＡＢ型"}, {"b", "Ｂ型"}}),
       [](CData& d) { d.BloodTypeIndex = 1; },
       {"b"},
       1100},
      {"B after a bracket",
       "血液型" + Radios("blood", {{"x", "不明"}, {"b", "（B型）"}}),
       [](CData& d) { d.BloodTypeIndex = 1; },
       {"b"},
       1100},
  };
  // Each case gets its own profile and page, so no done flags carry over from one case to the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    CData data = Profile();
    c.profile(data);
    const auto run = FillChoices(c.body, data);
    EXPECT_EQ(run.TickedRadios(), c.ticked);
    // LastFieldCode is checked even when nothing is ticked, which shows that a rejected group
    // leaves it at -1.
    EXPECT_EQ(run.table->LastFieldCode, c.last_field_code);
  }
}

// With captions after the buttons, SexLabelMode becomes 1; the recorded answers show that the
// group answers true for every button after the one it ticks.
TEST(RadioFillerTest, ASettledGroupAnswersForItsLaterButtons) {
  CData data = Profile();
  data.SexIndex = 1;
  const auto run = FillChoices(
      "性別" + Radios("sex", {{"m", "男性"}, {"f", "女性"}, {"x", "回答しない"}}), data);
  EXPECT_EQ(run.table->SexLabelMode, 1);
  EXPECT_FALSE(run.Answer('r', 0));  // 男性 holds no 女
  EXPECT_TRUE(run.Answer('r', 1));
  EXPECT_TRUE(run.Answer('r', 2));  // passed over, but part of the settled group
  EXPECT_EQ(run.TickedRadios(), Values{"f"});
  // SexDone is 1 once the group is settled.
  EXPECT_EQ(run.table->SexDone, 1);
}

// For the default male profile, captions written before each button set SexLabelMode to 2, and the
// test expects both buttons to answer true.
TEST(RadioFillerTest, CaptionsBeforeTheButtonsAreDecidedOncePerPage) {
  CData data = Profile();
  const auto run = FillChoices(
      "性別 男<input type=radio name=sex value=m> 女<input type=radio name=sex value=f>", data);
  EXPECT_EQ(run.table->SexLabelMode, 2);
  EXPECT_TRUE(run.Answer('r', 0));
  EXPECT_TRUE(run.Answer('r', 1));
}

// Two identical forms each hold a group named sex, so the four buttons get indexes 0 to 3 in page
// order. Only the first form's m is ticked; buttons 2 and 3 of the second form stay unticked yet
// answer true.
TEST(RadioFillerTest, TheNextFormsGroupOfTheSameNameCountsAsSettled) {
  CData data = Profile();
  const std::string form =
      "<form>性別" + Radios("sex", {{"m", "男性"}, {"f", "女性"}}) + "<input type=submit></form>";
  const auto run = FillChoices(form + form, data);
  EXPECT_EQ(run.TickedRadios(), Values{"m"});
  EXPECT_EQ(run.table->RadioCheck[2], 0);
  EXPECT_TRUE(run.Answer('r', 2));
  EXPECT_TRUE(run.Answer('r', 3));
}

// Different group names let each form tick its own male button, which gives m and m2.
TEST(RadioFillerTest, EachFormIsFilledOnceWhenGroupsDiffer) {
  CData data = Profile();
  const std::string page = "<form>性別" + Radios("sex1", {{"m", "男性"}, {"f", "女性"}}) +
                           "<input type=submit></form><form>性別" +
                           Radios("sex2", {{"m2", "男性"}, {"f2", "女性"}}) +
                           "<input type=submit></form>";
  EXPECT_EQ(FillChoices(page, data).TickedRadios(), (Values{"m", "m2"}));
}

// Within one form, a second sex group (here under 同伴者) stays unticked once the first group is
// filled.
TEST(RadioFillerTest, AnItemIsFilledOncePerForm) {
  CData data = Profile();
  const std::string page = "性別" + Radios("sex1", {{"m", "男性"}, {"f", "女性"}}) + "<br>同伴者" +
                           Radios("sex2", {{"m2", "男性"}, {"f2", "女性"}});
  EXPECT_EQ(FillChoices(page, data).TickedRadios(), Values{"m"});
}

// A blood type index past the four types (a damaged record) ticks nothing
// and never reads past the end of the eight-entry table for its full-width
// form, even on a page that offers blood types.
TEST(RadioFillerTest, BloodTypeIndexOutsideTheFourTypesTicksNothing) {
  // Each caption is written into ControlLabels[1] by hand, with one radio named blood and
  // BloodTypeOffered set, so FillRadio sees a blood type page without any collection or label
  // step.
  CData data = Profile();
  // Indexes 4, 5 and 7 fall inside the eight-entry table, while 100 lies far past it; none of them
  // may tick anything.
  for (int type : {4, 5, 7, 100}) {
    SCOPED_TRACE(type);
    data.BloodTypeIndex = type;
    auto table = std::make_unique<PageElementTable>();
    table->RadioCount = 1;
    table->RadioNames[0] = "blood";
    table->BloodTypeOffered = 1;
    // Full-width lower-case and half-width lower-case captions are tried one after another on the
    // same button.
    for (const char* caption : {"ａ型", "ｂ型", "ｏ型", "ａｂ型", "a型", "ab型"}) {
      table->ControlLabels[1] = Sjis(caption);
      EXPECT_FALSE(FillRadio("", "", 0, "blood", *table, data)) << caption;
    }
    // RadioCheck and BloodTypeDone both stay 0 after all six tries, so no partial match was
    // recorded.
    EXPECT_EQ(table->RadioCheck[0], 0);
    EXPECT_EQ(table->BloodTypeDone, 0);
  }
}

}  // namespace
}  // namespace kakikomi
