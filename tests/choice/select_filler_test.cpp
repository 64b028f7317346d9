/*
 * Tests FillSelect on lists offered one at a time through Fill, which sets the pass number before
 * each call. The fixture profile is a woman of 41 in 大阪, born in 1985 (昭和60) in month 11. Each
 * test checks the recorded option, the done flags and LastFieldCode in the shared table_. The
 * expectations show that in pass 0 a list is recognised by its options or its label, that a name
 * alone such as age or b_year counts only in pass 1, and that bad input records nothing.
 */
#include "engine/choice/select_filler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/reg_read.h"
#include "tests/choice/choice_test_support.h"

namespace kakikomi {
namespace {

using choice_test::Joined;
using choice_test::NumberOptions;
using choice_test::SelectTag;

class SelectFillerTest : public ::testing::Test {
 protected:
  // Only the fields these tests read are set. Year 1985 is index 45 of 1940 to 2010, and month 11
  // is index 11 after the -- prompt.
  SelectFillerTest() {
    CFormInputEng::ReadData(&data_);
    data_.SexIndex = 1;
    data_.ToDouHuKenIndex = 26;  // 大阪
    data_.Age = 41;
    data_.Year = 1985;
    data_.YearHankaku = "1985";
    data_.YearZenkaku = CRegRead::ChangeNumberZenkakuString(1985);
    data_.MonthHankaku = "11";
    data_.MonthZenkaku = CRegRead::ChangeNumberZenkakuString(11);
    data_.Era = 2;
    data_.EraYear = 60;
  }

  // Offers one select in the given pass, as the dispatcher does.
  bool Fill(int pass, const char* label, const std::vector<std::string>& options, int index) {
    // The pass stays stored in table_ after the call, so later direct FillSelect calls on table_
    // inherit it unless it is reset.
    table_.PassNumber = static_cast<int8_t>(pass);
    return FillSelect(Sjis(label), SelectTag(options), index, "s", table_, data_);
  }

  CData data_;
  PageElementTable table_;
};

TEST_F(SelectFillerTest, SexListRecordsThePickAndItsFlags) {
  // SexIndex 1 picks 女性 at index 2.
  ASSERT_TRUE(Fill(0, "性別", {"選択してください", "男性", "女性"}, 0));
  EXPECT_EQ(table_.SelectChoice[0], 2);
  EXPECT_EQ(table_.SexDone, 1);
  EXPECT_EQ(table_.LastFieldCode, 1010);
  // Sex is filled once per form.
  EXPECT_FALSE(Fill(0, "性別", {"選択してください", "男性", "女性"}, 1));
  // The refused second list keeps its slot at -1.
  EXPECT_EQ(table_.SelectChoice[1], -1);
}

TEST_F(SelectFillerTest, PrefectureComesFirstAndIsFilledInEveryList) {
  const std::vector<std::string> list = {"選択", "東京", "大阪府", "男性", "女性"};
  // 大阪府 at index 2 wins over the sex options in the same list, SexDone stays 0, and a second list
  // labelled お届け先 gets the prefecture again.
  ASSERT_TRUE(Fill(0, "", list, 0));
  EXPECT_EQ(table_.SelectChoice[0], 2);
  EXPECT_EQ(table_.LastFieldCode, 1150);
  EXPECT_EQ(table_.SexDone, 0);
  ASSERT_TRUE(Fill(0, "お届け先", list, 1));
  EXPECT_EQ(table_.SelectChoice[1], 2);
}

TEST_F(SelectFillerTest, BirthListsAreRecognisedByLabelNameOrTheListBefore) {
  const std::vector<std::string> years = NumberOptions(1940, 2010);
  const std::vector<std::string> months = Joined({{"--"}, NumberOptions(1, 12)});
  // By its name only in the second pass.
  EXPECT_FALSE(Fill(0, "b_year", years, 0));
  ASSERT_TRUE(Fill(1, "b_year", years, 0));
  EXPECT_EQ(table_.SelectChoice[0], 45);
  EXPECT_EQ(table_.LastFieldCode, 1021);
  // The month list after it has no label of its own.
  ASSERT_TRUE(Fill(0, "", months, 1));
  EXPECT_EQ(table_.SelectChoice[1], 11);
  EXPECT_EQ(table_.LastFieldCode, 1040);

  // A year in the label's last bytes, or a birth word anywhere in it.
  for (const char* label : {"ご記入ください 19", "生年月日（西暦）を選んでください"}) {
    SCOPED_TRACE(label);
    PageElementTable fresh;
    table_.PassNumber = 0;
    ASSERT_TRUE(FillSelect(Sjis(label), SelectTag(years), 2, "y", fresh, data_));
    EXPECT_EQ(fresh.SelectChoice[2], 45);
  }
  PageElementTable fresh;
  // In 19年前から the 19 is not in the label's last bytes, so the year list is not recognised.
  EXPECT_FALSE(FillSelect(Sjis("19年前から"), SelectTag(years), 2, "y", fresh, data_));
}

TEST_F(SelectFillerTest, AgeNeedsItsLabelAndIsFilledOnce) {
  const std::vector<std::string> brackets = {"選択", "20代", "30代", "40代", "50代以上"};
  // ご職業 is no age label, and in pass 0 the name age alone does not count either.
  EXPECT_FALSE(Fill(0, "ご職業", brackets, 0));
  EXPECT_FALSE(Fill(0, "age", brackets, 0));
  ASSERT_TRUE(Fill(1, "age", brackets, 0));
  EXPECT_EQ(table_.SelectChoice[0], 3);
  EXPECT_EQ(table_.AgeDone, 1);
  EXPECT_EQ(table_.LastFieldCode, 1070);
  // AgeDone keeps a second age list from being filled, even one labelled 年齢.
  EXPECT_FALSE(Fill(0, "年齢", brackets, 1));
}

TEST_F(SelectFillerTest, SecondPassOffersOnlyDateAndAgeLists) {
  EXPECT_FALSE(Fill(1, "sex", {"選択してください", "男性", "女性"}, 0));
  EXPECT_FALSE(Fill(1, "pref", {"選択", "東京", "大阪府", "京都府"}, 0));
  EXPECT_EQ(table_.SelectChoice[0], -1);
}

TEST_F(SelectFillerTest, MobileDomainOnlyForAProfileWithMobileMail) {
  const std::vector<std::string> domains = {"選択", "docomo.ne.jp", "ezweb.ne.jp",
                                            "softbank.ne.jp"};
  data_.MobileMailDomain = "softbank.ne.jp";
  data_.MobileDomainIndex = -1;
  // With MobileDomainIndex -1 the list is left alone even though the domain is offered; with 0,
  // softbank.ne.jp is chosen at index 3.
  EXPECT_FALSE(Fill(0, "", domains, 0));
  data_.MobileDomainIndex = 0;
  ASSERT_TRUE(Fill(0, "", domains, 0));
  EXPECT_EQ(table_.SelectChoice[0], 3);
  EXPECT_EQ(table_.MobileDomainDone, 1);
  EXPECT_EQ(table_.LastFieldCode, 1160);
}

TEST_F(SelectFillerTest, UnrecognisedListsAndBadInputRecordNothing) {
  EXPECT_FALSE(Fill(0, "", {"赤", "青", "黄"}, 0));
  table_.PassNumber = 0;
  // A tag without list= has no options to match.
  EXPECT_FALSE(FillSelect("", Sjis("<SELECT name=sex>"), 0, "sex", table_, data_));
  // SexIndex 2 matches neither 男性 nor 女性.
  data_.SexIndex = 2;
  EXPECT_FALSE(Fill(0, "", {"男性", "女性"}, 0));
  data_.SexIndex = 0;
  // An index of Slots(kCursorSelect) lies outside the select table, so nothing may be written
  // there.
  EXPECT_FALSE(Fill(0, "", {"男性", "女性"}, table_.Slots(kCursorSelect)));  // past the table
  EXPECT_EQ(table_.SelectChoice[0], -1);
  EXPECT_EQ(table_.LastFieldCode, -1);
}

}  // namespace
}  // namespace kakikomi
