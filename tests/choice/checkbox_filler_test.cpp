/*
 * Checks which check boxes the filler ticks for a profile and which field code the page table
 * keeps last. A table of pages pairs checkbox markup with a tweak of the default profile. Two more
 * tests follow how a box naming two categories withdraws an earlier single match and settles the
 * group, and how a form's end lets the next form search afresh.
 */
#include "engine/choice/checkbox_filler.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/choice/choice_page.h"

namespace kakikomi {
namespace {

using choice_testing::FillChoices;
using choice_testing::Profile;
using choice_testing::Values;

// Every box shares `name`, and each pair is a value and the caption written after the tag, so
// Boxes("sex", {{"m", "男性"}}) gives <input type=checkbox name=sex value=m>男性.
std::string Boxes(const std::string& name,
                  std::initializer_list<std::pair<const char*, const char*>> boxes) {
  std::string out;
  for (const auto& [value, caption] : boxes)
    out += std::string("<input type=checkbox name=") + name + " value=" + value + ">" + caption;
  return out;
}

// Boxes a profile never answers: they stay as the page has them.
const std::string kConsentBoxes =
    "<br>" + Boxes("agree", {{"yes", "個人情報の取り扱いに同意する"}}) + "<br>" +
    Boxes("mm", {{"yes", "メールマガジンを受け取る"}}) + "<br>興味のあること" +
    Boxes("hobby", {{"t", "旅行"}, {"m", "映画"}, {"g", "グルメ"}}) + "<br>アンケート" +
    Boxes("q", {{"1", "テレビで知った"}, {"2", "雑誌で知った"}});

// profile edits the default Profile before the fill, ticked lists the values expected ticked, and
// last_field_code is the table's LastFieldCode afterwards, which is -1 in both cases that end with
// the consent boxes.
struct Case {
  const char* title;
  std::string body;
  void (*profile)(CData&);
  Values ticked;
  int last_field_code;
};

void Keep(CData&) {}
// With industry and job type cleared only the job can match, so the single 公務員 box is ticked. Keep
// leaves the default profile, whose answers the other cases show: 男性, 既婚, O型, and 教育 for industry.
void OnlyOccupation(CData& d) { d.IndustryIndex = d.JobTypeIndex = -1; }

TEST(CheckboxFillerTest, TicksTheBoxWhoseCaptionNamesTheProfileValue) {
  const Case cases[] = {
      {"occupation",
       "ご職業" + Boxes("job", {{"1", "会社員"}, {"2", "公務員"}, {"3", "自営業"}, {"4", "学生"}}),
       OnlyOccupation,
       {"2"},
       1080},
      {"a box naming two categories replaces the single one",
       "ご職業" + Boxes("job", {{"a", "公務員"}, {"b", "公務員（教育）"}}),
       Keep,
       {"b"},
       1080},
      {"of several job boxes only the last stays",
       "ご職業" + Boxes("job", {{"k", "会社員"}, {"p", "公務員"}}) + "<br>業種" +
           Boxes("ind", {{"m", "製造"}, {"e", "教育"}}),
       Keep,
       {"e"},
       1120},
      {"sex", "性別" + Boxes("sex", {{"m", "男性"}, {"f", "女性"}}), Keep, {"m"}, 1010},
      {"sex, female",
       "性別" + Boxes("sex", {{"m", "男性"}, {"f", "女性"}}),
       [](CData& d) { d.SexIndex = 1; },
       {"f"},
       1010},
      {"age boxes after their label",
       "年代" + Boxes("age", {{"10", "10代"}, {"20", "20代"}, {"30", "30代"}}),
       [](CData& d) { d.Age = 24; },
       {"20"},
       1070},
      {"marital status", Boxes("mar", {{"y", "既婚"}, {"n", "未婚"}}), Keep, {"y"}, 1090},
      {"blood type", "血液型" + Boxes("bt", {{"a", "A型"}, {"o", "O型"}}), Keep, {"o"}, 1100},
      {"consent, newsletter and survey boxes",
       "性別" + Boxes("sex", {{"m", "男性"}}) + kConsentBoxes,
       Keep,
       {"m"},
       -1},
      {"nothing but consent boxes", kConsentBoxes, Keep, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A fresh profile per case, so one case's tweak never reaches the next.
    CData data = Profile();
    c.profile(data);
    const auto run = FillChoices(c.body, data);
    EXPECT_EQ(run.TickedCheckboxes(), c.ticked);
    EXPECT_EQ(run.table->LastFieldCode, c.last_field_code);
  }
}

TEST(CheckboxFillerTest, ABoxNamingTwoCategoriesEndsTheSearch) {
  CData data = Profile();
  const auto run = FillChoices(
      "ご職業" + Boxes("job", {{"a", "公務員"}, {"b", "公務員（教育）"}, {"c", "教育"}}), data);
  EXPECT_TRUE(run.Answer('c', 0));  // ticked, then withdrawn by the better box
  EXPECT_TRUE(run.Answer('c', 1));
  EXPECT_TRUE(run.Answer('c', 2));  // part of the settled group, not ticked
  EXPECT_EQ(run.TickedCheckboxes(), Values{"b"});
  // 2 is the state after a box named two categories. It is set only on the checkbox side, so the
  // radio state stays 0.
  EXPECT_EQ(run.table->CheckboxJobState, 2);
  EXPECT_EQ(run.table->JobDone, 1);
  EXPECT_EQ(run.table->IndustryDone, 1);
  EXPECT_EQ(run.table->RadioJobState, 0);
}

TEST(CheckboxFillerTest, AFormsEndClearsTheJobSearch) {
  CData data = Profile();
  const std::string form = "<form>ご職業" +
                           Boxes("job", {{"a", "公務員（教育）"}, {"b", "公務員"}}) +
                           "<input type=submit></form>";
  const std::string second =
      "<form>ご職業" + Boxes("job2", {{"c", "公務員"}}) + "<input type=submit></form>";
  // The first form's double match ends its search; the second form searches
  // afresh and its tick does not withdraw the first form's.
  EXPECT_EQ(FillChoices(form + second, data).TickedCheckboxes(), (Values{"a", "c"}));
}

}  // namespace
}  // namespace kakikomi
