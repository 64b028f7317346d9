/*
 * Checks the select handlers that pick a profile value out of an option list. Each case copies the
 * data that CFormInputEng::ReadData loads, changes one profile field, builds a select tag from
 * option texts with SelectTag, and calls the handler. The handler must return true exactly when it
 * records an option, and SelectChoice at the given index must then hold that option, or -1 when
 * none is recorded. The cases cover lists with a leading placeholder, which shifts the expected
 * index by one, option counts a handler refuses, and profile indices outside their table. Job
 * lists also check the three done flags that the handler sets.
 */
#include "engine/choice/select_place_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "tests/choice/choice_test_support.h"

namespace kakikomi {
namespace {

using choice_test::Joined;
using choice_test::SelectTag;

using Handler = bool (*)(const std::string&, const std::string&, int, const std::string&,
                         PageElementTable&, const CData&);

const std::vector<std::string> kPrefectures = {
    "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県", "茨城県",
    "栃木県", "群馬県", "埼玉県", "千葉県", "東京",   "神奈川県", "新潟県", "富山県",
    "石川県", "福井県", "山梨県", "長野県", "岐阜県", "静岡県",   "愛知県", "三重県",
    "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県", "島根県",
    "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};
// Eleven region words. With a placeholder prepended, each one shifts by one place, so 近畿 at 6
// becomes option 7.
const std::vector<std::string> kRegions = {"北海道", "東北", "関東", "信越", "北陸", "東海",
                                           "近畿",   "中国", "四国", "九州", "沖縄"};
// Twelve signs in the order SeizaIndex counts them, with 山羊座 at 0. kZodiacKana gives the same
// order in kana.
const std::vector<std::string> kZodiacKanji = {"山羊座", "水瓶座", "魚座", "牡羊座",
                                               "牡牛座", "双子座", "蟹座", "獅子座",
                                               "乙女座", "天秤座", "蠍座", "射手座"};
const std::vector<std::string> kZodiacKana = {"やぎ座",   "みずがめ座", "うお座",   "おひつじ座",
                                              "おうし座", "ふたご座",   "かに座",   "しし座",
                                              "おとめ座", "てんびん座", "さそり座", "いて座"};

// One handler call: the profile change it needs and the option it must choose.
struct Case {
  const char* what;
  Handler handler;
  // A plain function pointer, so only captureless lambdas fit here.
  void (*profile)(CData&);
  std::vector<std::string> options;
  int option;  // -1 = nothing recorded
};

class SelectPlaceHandlersTest : public ::testing::Test {
 protected:
  // ReadData fills data_ once per test. Every case works on a copy, so a change made for one case
  // never reaches the next.
  SelectPlaceHandlersTest() { CFormInputEng::ReadData(&data_); }

  // Runs every case on a fresh table and profile.
  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      CData data = data_;
      c.profile(data);
      PageElementTable table;
      // The label, index and name are fixed for every case. A non-zero index shows that the
      // handler writes at the index it is handed.
      EXPECT_EQ(c.handler("", SelectTag(c.options), 3, "s", table, data), c.option >= 0);
      // For the -1 cases, this expects slot 3 of a fresh table to still hold -1.
      EXPECT_EQ(table.SelectChoice[3], c.option);
    }
  }

  CData data_;
};

// A prefecture list needs enough options: three options fail even with 大阪府 among them. Regions
// follow the prefecture: index 10 (埼玉県) maps to 関東 at option 2. 北海道 maps to no region word, so
// nothing is chosen. 11 regions plus 3 extra options make 14, which is one over the limit of 13. A
// sex list is refused with six options or with long option text. SexIndex 1 takes the third
// option, 女性, after a placeholder and 男性.
TEST_F(SelectPlaceHandlersTest, PrefectureRegionAndSex) {
  Run({
      {"Tokyo in a list with a placeholder", FillSelectToDouHuKen,
       [](CData& d) { d.ToDouHuKenIndex = 12; }, Joined({{"都道府県を選択"}, kPrefectures}), 13},
      {"Okinawa without placeholder", FillSelectToDouHuKen,
       [](CData& d) { d.ToDouHuKenIndex = 46; }, kPrefectures, 46},
      {"too few options for a prefecture list",
       FillSelectToDouHuKen,
       [](CData& d) { d.ToDouHuKenIndex = 26; },
       {"大阪府", "その他", "海外"},
       -1},
      {"prefecture not set", FillSelectToDouHuKen, [](CData& d) { d.ToDouHuKenIndex = -1; },
       kPrefectures, -1},
      {"prefecture past the table", FillSelectToDouHuKen, [](CData& d) { d.ToDouHuKenIndex = 47; },
       kPrefectures, -1},
      {"Saitama is in 関東", FillSelectRegion, [](CData& d) { d.ToDouHuKenIndex = 10; }, kRegions,
       2},
      {"Osaka is in 近畿", FillSelectRegion, [](CData& d) { d.ToDouHuKenIndex = 26; },
       Joined({{"地域"}, kRegions}), 7},
      {"Hokkaido has no region word", FillSelectRegion, [](CData& d) { d.ToDouHuKenIndex = 0; },
       kRegions, -1},
      {"a region list has at most 13 options", FillSelectRegion,
       [](CData& d) { d.ToDouHuKenIndex = 10; }, Joined({kRegions, {"a", "b", "c"}}), -1},
      {"the sex word first occurs in the third option",
       FillSelectSex,
       [](CData& d) { d.SexIndex = 1; },
       {"選択してください", "男性", "女性"},
       2},
      {"男 with an unanswered option",
       FillSelectSex,
       [](CData& d) { d.SexIndex = 0; },
       {"男", "女", "未回答"},
       0},
      {"six options are no sex list",
       FillSelectSex,
       [](CData& d) { d.SexIndex = 1; },
       {"a", "b", "c", "d", "男", "女"},
       -1},
      {"a list longer than 50 bytes is no sex list",
       FillSelectSex,
       [](CData& d) { d.SexIndex = 0; },
       {"男性の方はこちらを選んでください", "女性の方はこちらです"},
       -1},
      {"sex index past the table",
       FillSelectSex,
       [](CData& d) { d.SexIndex = 2; },
       {"男", "女"},
       -1},
  });
}

// MarriageIndex 1 takes 未婚, or 独身 in a list without 未婚, and index 0 takes 既婚. Zodiac names match
// in kanji and in kana alike. Blood types match full-width and half-width letters in the order A,
// B, O, AB, so index 2 is O and lands on option 3 after a placeholder.
TEST_F(SelectPlaceHandlersTest, MarriageZodiacAndBloodType) {
  Run({
      {"unmarried falls back to 独身",
       FillSelectMarriage,
       [](CData& d) { d.MarriageIndex = 1; },
       {"独身", "既婚"},
       0},
      {"unmarried as 未婚",
       FillSelectMarriage,
       [](CData& d) { d.MarriageIndex = 1; },
       {"選択", "既婚", "未婚"},
       2},
      {"married", FillSelectMarriage, [](CData& d) { d.MarriageIndex = 0; }, {"未婚", "既婚"}, 1},
      {"a marriage list has at most 5 options",
       FillSelectMarriage,
       [](CData& d) { d.MarriageIndex = 0; },
       {"a", "b", "c", "d", "未婚", "既婚"},
       -1},
      {"marriage not set",
       FillSelectMarriage,
       [](CData& d) { d.MarriageIndex = -1; },
       {"未婚", "既婚"},
       -1},
      {"獅子 in kanji after a placeholder", FillSelectSeiza, [](CData& d) { d.SeizaIndex = 7; },
       Joined({{"星座"}, kZodiacKanji}), 8},
      {"さそり in kana", FillSelectSeiza, [](CData& d) { d.SeizaIndex = 10; }, kZodiacKana, 10},
      {"a zodiac list has 12 to 15 options",
       FillSelectSeiza,
       [](CData& d) { d.SeizaIndex = 0; },
       {"山羊座", "水瓶座", "魚座"},
       -1},
      {"zodiac index past the table", FillSelectSeiza, [](CData& d) { d.SeizaIndex = 12; },
       kZodiacKanji, -1},
      {"full-width AB",
       FillSelectBloodType,
       [](CData& d) { d.BloodTypeIndex = 3; },
       {"Ａ型", "Ｂ型", "Ｏ型", "ＡＢ型"},
       3},
      {"half-width O",
       FillSelectBloodType,
       [](CData& d) { d.BloodTypeIndex = 2; },
       {"選択", "A型", "B型", "O型", "AB型", "不明"},
       3},
      {"a blood-type list has 3 to 7 options",
       FillSelectBloodType,
       [](CData& d) { d.BloodTypeIndex = 2; },
       {"O型", "A型"},
       -1},
      {"blood type past the four types",
       FillSelectBloodType,
       [](CData& d) { d.BloodTypeIndex = 4; },
       {"Ａ型", "Ｂ型", "Ｏ型", "ＡＢ型"},
       -1},
  });
}

// Both cases leave MobileDomainIndex at 0, and the option follows the MobileMailDomain text
// instead. So "ezweb.ne.jp" picks "@ezweb.ne.jp" at option 2 despite the leading "@", and an empty
// text picks nothing.
TEST_F(SelectPlaceHandlersTest, MobileDomainIsTheProfilesOwn) {
  const std::vector<std::string> domains = {"選択", "@docomo.ne.jp", "@ezweb.ne.jp",
                                            "@softbank.ne.jp"};
  Run({
      {"the second carrier", FillSelectMobileDomain,
       [](CData& d) {
         d.MobileDomainIndex = 0;
         d.MobileMailDomain = "ezweb.ne.jp";
       },
       domains, 2},
      {"no domain text", FillSelectMobileDomain,
       [](CData& d) {
         d.MobileDomainIndex = 0;
         d.MobileMailDomain = "";
       },
       domains, -1},
  });
}

// Job lists are matched against three profile words at once, and "****" marks a word as unset. An
// option holding two of the words wins over an earlier option holding one: 専門職（医療） beats 専門職（IT）,
// and 製造（営業） beats 製造（技術）.
TEST_F(SelectPlaceHandlersTest, JobListsSingleAndCombined) {
  struct JobCase {
    const char* what;
    const char* job;
    const char* industry;
    const char* job_type;
    std::vector<std::string> options;
    int option;
    // The done flags record which of the three words the chosen option satisfied.
    bool job_done, industry_done, job_type_done;
  };
  const JobCase cases[] = {
      {"occupation and industry in one option",
       "専門職",
       "医療",
       "****",
       {"会社員", "専門職（IT）", "専門職（医療）", "医療事務"},
       2,
       true,
       true,
       false},
      {"industry and job type in one option",
       "****",
       "製造",
       "営業",
       {"製造（技術）", "製造（営業）"},
       1,
       false,
       true,
       true},
      {"occupation alone",
       "学生",
       "****",
       "****",
       {"会社員", "学生", "主婦"},
       1,
       true,
       false,
       false},
      {"industry alone, after occupations that are absent",
       "学生",
       "医療",
       "****",
       {"製造業", "医療・福祉"},
       1,
       false,
       true,
       false},
      {"nothing of the profile",
       "学生",
       "医療",
       "営業",
       {"会社員", "主婦"},
       -1,
       false,
       false,
       false},
  };
  // Run cannot serve here, because these cases set three words and check the flags. Each case
  // still copies data_, so no case sees another's changes.
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.what);
    CData data = data_;
    data.JobWord = Sjis(c.job);
    data.IndustryWord = Sjis(c.industry);
    data.JobTypeWord = Sjis(c.job_type);
    // The alternate words are set to "****", so only the first words can match in these cases.
    data.JobWord2 = data.IndustryWord2 = data.JobTypeWord2 = "****";
    PageElementTable table;
    EXPECT_EQ(FillSelectJob("", SelectTag(c.options), 0, "job", table, data), c.option >= 0);
    EXPECT_EQ(table.SelectChoice[0], c.option);
    EXPECT_EQ(table.JobDone, c.job_done);
    EXPECT_EQ(table.IndustryDone, c.industry_done);
    EXPECT_EQ(table.JobTypeDone, c.job_type_done);
  }

  // The alternate word stands in for the first.
  CData data = data_;
  // 会社役員 occurs in no option, but 会社経営 occurs inside 会社経営者. So the handler records option 1
  // through JobWord2.
  data.JobWord = Sjis("会社役員");
  data.JobWord2 = Sjis("会社経営");
  PageElementTable table;
  EXPECT_TRUE(FillSelectJob("", SelectTag({"会社員", "会社経営者"}), 0, "job", table, data));
  EXPECT_EQ(table.SelectChoice[0], 1);
}

}  // namespace
}  // namespace kakikomi
