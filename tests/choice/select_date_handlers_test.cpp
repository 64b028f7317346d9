/*
 * Tests the age and birth-date select handlers on tags built by SelectTag, using a CData filled by
 * ReadData and, for the date tests, a birth date set through Born. The age tests check the table
 * that MapAgesToOptions builds from option texts, and the choice that FillSelectAge records. The
 * birth-date tests feed a page's lists one after another into one PageElementTable, so each list
 * can build on what earlier lists recorded; after every step the test checks the chosen option and
 * LastFieldCode. Two short tests cover an era learned from the options and the helpers that turn
 * numbers into text.
 */
#include "engine/choice/select_date_handlers.h"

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

// Converts each UTF-8 text to CP932, the encoding MapAgesToOptions takes its option texts in.
std::vector<std::string> SjisAll(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const std::string& text : utf8) out.push_back(Sjis(text));
  return out;
}

class SelectDateHandlersTest : public ::testing::Test {
 protected:
  // Fills data_ before each test; EveryRangeMarkMakesARange reads its RangeMarks straight from
  // here.
  SelectDateHandlersTest() { CFormInputEng::ReadData(&data_); }

  // A birth date as derivation leaves it: era 0 明治 ... 4 令和.
  void Born(int year, int month, int day, int era, int era_year) {
    // Sets each numeric field together with its half-width and full-width string forms, since a
    // list may show either form; Born(1975, 3, 5, 2, 50) stands for 昭和50 with month 3 and day 5.
    data_.Year = year;
    data_.Month = month;
    data_.Day = day;
    data_.Era = era;
    data_.EraYear = era_year;
    data_.YearHankaku = CRegRead::ChangeNumberHankakuString(year);
    data_.YearZenkaku = CRegRead::ChangeNumberZenkakuString(year);
    data_.EraYearHankaku = CRegRead::ChangeNumberHankakuString(era_year);
    data_.EraYearZenkaku = CRegRead::ChangeNumberZenkakuString(era_year);
    data_.MonthHankaku = CRegRead::ChangeNumberHankakuString(month);
    data_.MonthZenkaku = CRegRead::ChangeNumberZenkakuString(month);
    data_.DayHankaku = CRegRead::ChangeNumberHankakuString(day);
    data_.DayZenkaku = CRegRead::ChangeNumberZenkakuString(day);
  }

  CData data_;
};

// In the first case, ages 0 to 19 map to 19歳以下 at index 1, 20 to 39 map to the two ranges, and 40
// to 99 map to 40歳以上 at index 4.
TEST_F(SelectDateHandlersTest, AgeRangesMapToTheOptionThatCoversThem) {
  struct Case {
    std::vector<std::string> options;
    bool unit_after;
    std::vector<std::pair<int, int>> age_to_option;  // -1 = no option
  };
  const Case cases[] = {
      {{"選択", "19歳以下", "20～29歳", "30～39歳", "40歳以上"},
       false,
       {{0, 1}, {19, 1}, {20, 2}, {29, 2}, {30, 3}, {39, 3}, {40, 4}, {99, 4}}},
      // The first half hands ages 25..29 to the option after it.
      {{"10代", "20代前半", "20代後半", "30代"},
       false,
       {{15, 0}, {24, 1}, {25, 2}, {26, 2}, {35, 3}, {40, -1}, {9, -1}}},
      // A first half at the end of the list hands its second half to no option.
      {{"--", "40代前半"}, false, {{42, 1}, {47, -1}}},
      {{"選択", "10代", "20代", "30代", "40代", "50代", "60代", "70代以上"},
       false,
       {{18, 1}, {41, 4}, {69, 6}, {70, 7}, {99, 7}}},
      {{"20歳未満", "20～24歳", "25～29歳", "30歳以上"},
       false,
       {{0, 0}, {19, 0}, {20, 1}, {27, 2}, {30, 3}}},
      {{"～１９歳", "２０～２９歳", "３０歳以上"}, false, {{15, 0}, {25, 1}, {60, 2}}},
      {{"20歳以下", "21から30歳", "31歳～"}, false, {{20, 0}, {21, 1}, {30, 1}, {31, 2}, {80, 2}}},
      // "未満" after a range excludes its upper number, which the next option takes.
      {{"20歳未満", "20歳以上30歳未満", "30歳以上40歳未満", "40歳以上"},
       false,
       {{19, 0}, {20, 1}, {29, 1}, {30, 2}, {39, 2}, {40, 3}}},
      // Bare decades are brackets only when 代 follows the list.
      {{"10", "20", "30", "40"}, true, {{41, 3}, {19, 0}}},
      {{"10", "20", "30", "40"}, false, {{41, -1}, {40, 3}}},
  };
  // ages is indexed by the age itself. The trace names each case by its second option, because the
  // first option is often a prompt.
  for (const Case& c : cases) {
    const AgeTable ages = MapAgesToOptions(SjisAll(c.options), c.unit_after, data_);
    for (const auto& [age, option] : c.age_to_option) {
      SCOPED_TRACE(c.options[1] + " age " + std::to_string(age));
      EXPECT_EQ(ages[age], option);
    }
  }
}

// Each entry of RangeMarks, placed between 20 and 29歳, must turn 20 to 29 into one option while
// 19歳以下 and 30歳以上 stay in place.
TEST_F(SelectDateHandlersTest, EveryRangeMarkMakesARange) {
  // last is the final valid index, which is why the loop uses <=.
  for (size_t i = 0; i <= data_.RangeMarks.last; ++i) {
    const std::string mark = data_.RangeMarks[i];
    SCOPED_TRACE(SjisToUtf8(mark));
    const AgeTable ages = MapAgesToOptions(
        {Sjis("19歳以下"), "20" + mark + Sjis("29歳"), Sjis("30歳以上")}, false, data_);
    EXPECT_EQ(ages[19], 0);
    EXPECT_EQ(ages[20], 1);
    EXPECT_EQ(ages[25], 1);
    EXPECT_EQ(ages[30], 2);
  }
}

TEST_F(SelectDateHandlersTest, AgeHandlerRecordsTheProfilesBracket) {
  PageElementTable table;
  data_.Age = 41;
  // Age 41 falls in 40代, which is index 3.
  EXPECT_TRUE(FillSelectAge("", SelectTag({"選択", "20代", "30代", "40代", "50代以上"}), 2, "age",
                            table, data_));
  EXPECT_EQ(table.SelectChoice[2], 3);

  // The unit printed after the list.
  table.ControlLabels[1] = Sjis("代");
  EXPECT_TRUE(FillSelectAge("", SelectTag({"--", "20", "30", "40", "50"}), 3, "age", table, data_));
  EXPECT_EQ(table.SelectChoice[3], 3);

  // Age 5 is below the first bracket 20代, so nothing is chosen.
  data_.Age = 5;
  EXPECT_FALSE(FillSelectAge("", SelectTag({"20代", "30代"}), 4, "age", table, data_));
  // Age 120 is not matched even by 70代以上, and slot 4 stays -1 after both refusals.
  data_.Age = 120;
  EXPECT_FALSE(FillSelectAge("", SelectTag({"20代", "70代以上"}), 4, "age", table, data_));
  EXPECT_EQ(table.SelectChoice[4], -1);
}

// One page's date lists in order: each step's label, options, and the
// option and field code it should record (-1: nothing).
struct Step {
  const char* label;
  std::vector<std::string> options;
  // The option index this step should record, or -1 when the list should be left alone.
  int option;
  // The LastFieldCode expected after the step; when option is -1 the test expects the code from
  // before the step instead.
  int code;
};

// A profile birth date in the form Born takes, followed by the page's lists in order.
struct Page {
  const char* what;
  int year, month, day, era, era_year;
  std::vector<Step> steps;
};

// Each page starts with a fresh table and keeps it across its steps, so lists with no label or a
// misleading one are read as the next part of the date. For 1975, the list ----,1940..2010 puts it
// at index 36, and the descending list 2010..1940 without a prompt puts it at 35.
TEST_F(SelectDateHandlersTest, BirthDateListsOneAfterTheOther) {
  // The -- prompt at index 0 puts each month and day at the index equal to its number.
  const std::vector<std::string> months = Joined({{"--"}, NumberOptions(1, 12)});
  const std::vector<std::string> days = Joined({{"--"}, NumberOptions(1, 31)});
  const std::vector<std::string> eras = {"----", "明治", "大正", "昭和", "平成"};
  // Era year 50 sits at index 50 behind the prompt.
  const std::vector<std::string> era_years = Joined({{"--"}, NumberOptions(1, 64)});
  // In the century case, 19 is index 0 and 75 is index 75 of 00 to 99; when the century is
  // printed, 7 and then 5 are picked from two lists of 0 to 9. A list that reaches 13 is rejected
  // as a month list, and a day list right after the year is left alone.
  const Page pages[] = {
      {"western years ascending, then month and day",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日", Joined({{"----"}, NumberOptions(1940, 2010)}), 36, 1021},
        {"年", months, 3, 1040},
        {"月", days, 5, 1050}}},
      {"western years descending with 年, zero-padded months and days",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日", NumberOptions(2010, 1940, "年"), 35, 1021},
        {"", NumberOptions(1, 12, "月", true), 2, 1040},
        {"", NumberOptions(1, 31, "日", true), 4, 1050}}},
      {"full-width western years",
       1985,
       11,
       3,
       2,
       60,
       {{"生まれ",
         {"１９８４", "１９８５", "１９８６", "１９８７", "１９８８", "１９８９"},
         1,
         1021},
        {"", NumberOptions(1, 12), 10, 1040}}},
      {"era list, then era years with the era outside",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日", eras, 3, 1060}, {"", era_years, 50, 1030}, {"", months, 3, 1040}}},
      {"era year below 10 as a whole option",
       1993,
       4,
       1,
       3,
       5,
       {{"生年月日", eras, 4, 1060}, {"", NumberOptions(1, 64), 4, 1030}}},
      {"era year below 10 zero-padded",
       1993,
       4,
       1,
       3,
       5,
       {{"生年月日", eras, 4, 1060}, {"", NumberOptions(1, 64, "", true), 4, 1030}}},
      {"令和 in the era list",
       2020,
       6,
       1,
       4,
       2,
       {{"生年月日", {"--", "明治", "大正", "昭和", "平成", "令和"}, 5, 1060},
        {"", era_years, 2, 1030}}},
      {"era and year inside the options",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日",
         {"--", "昭和45", "昭和46", "昭和47", "昭和48", "昭和49", "昭和50", "昭和51", "平成元"},
         6,
         1030}}},
      {"era printed before a bare year list",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日　昭和", era_years, 50, 1030}}},
      {"western years that mention their era",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日",
         {"1972（昭和47）", "1973（昭和48）", "1974（昭和49）", "1975（昭和50）", "1976（昭和51）",
          "1980（昭和55）", "1990（平成2）"},
         3,
         1021}}},
      {"century, then the last two digits",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日", {"19", "20"}, 0, 1020},
        {"", NumberOptions(0, 99, "", true), 75, 1022},
        {"", months, 3, 1040}}},
      {"century printed, then third and last digit",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日 19", NumberOptions(0, 9), 7, 1022}, {"", NumberOptions(0, 9), 5, 1022}}},
      {"a list holding 13 is no month list",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日", NumberOptions(1940, 2010), 35, 1021},
        {"", Joined({{"--"}, NumberOptions(1, 13)}), -1, -1}}},
      {"days wait for the month",
       1975,
       3,
       5,
       2,
       50,
       {{"生年月日", NumberOptions(1940, 2010), 35, 1021}, {"", days, -1, -1}}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.what);
    Born(page.year, page.month, page.day, page.era, page.era_year);
    PageElementTable table;
    // The step's position doubles as its select index, so SelectChoice[i] is where its pick lands.
    for (size_t i = 0; i < page.steps.size(); ++i) {
      const Step& step = page.steps[i];
      SCOPED_TRACE("list " + std::to_string(i));
      // before is kept because a list that picks nothing must leave LastFieldCode as the previous
      // step set it.
      const int before = table.LastFieldCode;
      const bool chosen = FillSelectBirth(Sjis(step.label), SelectTag(step.options),
                                          static_cast<int>(i), "b", table, data_);
      EXPECT_EQ(chosen, step.option >= 0);
      EXPECT_EQ(table.SelectChoice[i], step.option);
      EXPECT_EQ(table.LastFieldCode, step.option >= 0 ? step.code : before);
    }
  }
}

TEST_F(SelectDateHandlersTest, EraInsideTheOptionsIsRemembered) {
  // A year list in era form of years before the profile's era year: the
  // form is learned although nothing is chosen.
  Born(1975, 3, 5, 2, 50);
  PageElementTable table;
  EXPECT_FALSE(FillSelectBirth(
      Sjis("生年月日"),
      SelectTag({"--", "昭和40", "昭和41", "昭和42", "昭和43", "昭和44", "昭和45", "昭和46"}), 0,
      "b", table, data_));
  // Both flags are 1 even though FillSelectBirth returned false.
  EXPECT_EQ(table.EraMode, 1);
  EXPECT_EQ(table.EraInOptions, 1);
}

// HalfWidthNumber takes no data, while FullWidthNumber reads the CData; the test expects ３５ and a
// single ７ with no padding.
TEST_F(SelectDateHandlersTest, NumberForms) {
  EXPECT_EQ(HalfWidthNumber(35), "35");
  EXPECT_EQ(SjisToUtf8(FullWidthNumber(35, data_)), "３５");
  EXPECT_EQ(SjisToUtf8(FullWidthNumber(7, data_)), "７");
}

}  // namespace
}  // namespace kakikomi
