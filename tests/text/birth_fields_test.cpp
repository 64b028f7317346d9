/*
 * Checks FillBirth and FormatBirthDate. FillBirth decides which piece of the birth date a box
 * takes from its mode, the part already reached, the previous field code and the text around it,
 * then writes that piece and returns a code. FormatBirthDate picks the whole date's written form
 * from hints around the box, or else from the user's BirthFormat. Layout, LastFieldCode and Labels
 * set up each page before a call, and Text, Tel and Area read back what was written.
 */
#include "engine/text/birth_fields.h"

#include <gtest/gtest.h>

#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class BirthFieldsTest : public TextTableTest {};

// Born 9 April 1975: 昭和50.
TEST_F(BirthFieldsTest, PieceEachBoxAsksFor) {
  // Results for mode 3 are read from the tel boxes and every other mode from the text boxes. Part
  // 0 starts a date, while 10 and 20 are the cases for a month after a year and for the day.
  struct Case {
    const char* what;
    const char* layout;
    int mode;
    int part;
    const char* label;  // the label the filler is handed
    const char* before;
    const char* after;
    int last_code;
    int result;
    const char* value;
  };
  // With 昭和19 before the box, a row of three boxes takes the era year 50, but a box alone takes
  // the two-digit year 75. 年齢 or the next field's 生年月日 after the box closes no year, so the whole
  // date 1975/04/09 goes in. A result of -1 goes with a box left empty.
  const Case cases[] = {
      // A row of boxes, the first found by its label.
      {"western year", "ttt", 0, 0, "生年月日", "生年月日", "年", -1, 1, "1975"},
      {"year before a slash", "ttt", 0, 0, "生年月日", "生年月日", "/", -1, 1, "1975"},
      {"era year", "ttt", 0, 0, "生年月日 昭和", "生年月日 昭和", "年", -1, 2, "50"},
      {"era year after an era list", "ttt", 0, 0, "", "", "年", 1060, 2, "50"},
      {"two-digit year", "ttt", 0, 0, "生年月日 19", "生年月日 19", "年", -1, 3, "75"},
      {"two-digit year, full width", "ttt", 0, 0, "生年月日 １９", "", "年", -1, 3, "75"},
      {"in a row the era wins over the century", "ttt", 0, 0, "昭和19", "", "年", -1, 2, "50"},
      {"the month box of a row", "ttt", 0, 0, "生年月日", "", "月", -1, 10, "4"},
      {"年齢 closes no year", "ttt", 0, 0, "生年月日", "", "年齢", -1, 0, "1975/04/09"},
      {"the next field's 生年月日 closes no year", "tt", 0, 0, "生年月日", "生年月日",
       "生年月日（配偶者）", -1, 0, "1975/04/09"},
      // The boxes after a year and a month.
      {"month after a year", "ttt", 0, 10, "", "年", "月", 1020, 10, "4"},
      {"month after a slash", "ttt", 0, 10, "", "/", "/", 1020, 10, "4"},
      {"no month mark after the box", "ttt", 0, 10, "", "年", "日", 1020, -1, ""},
      {"day", "ttt", 0, 20, "", "月", "", 1040, 20, "9"},
      // One box alone.
      {"year box alone", "ts", 0, 0, "生年", "生年", "年", -1, 1, "1975"},
      {"after 西暦", "ts", 0, 0, "西暦", "西暦", "", -1, 1, "1975"},
      {"era box alone", "ts", 0, 0, "昭和", "昭和", "年", -1, 2, "50"},
      {"alone the century wins over the era", "ts", 0, 0, "昭和19", "昭和19", "年", -1, 3, "75"},
      {"alone before 年齢", "ts", 0, 0, "生年月日", "生年月日", "年齢", -1, 0, "1975/04/09"},
      {"alone before the next 生年月日", "ts", 0, 0, "生年月日", "生年月日", "生年月日（配偶者）",
       -1, 0, "1975/04/09"},
      {"whole date", "t", 0, 0, "生年月日", "生年月日", "", -1, 0, "1975/04/09"},
      // Tel boxes.
      {"tel row", "lll", 3, 0, "生年月日", "", "年", -1, 1, "1975"},
      {"tel box alone", "lt", 3, 0, "生年月日", "", "(例:1975/4/9)", -1, 0, "1975/4/9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    table_.LastFieldCode = c.last_code;
    Labels(c.before, c.after);
    EXPECT_EQ(FillBirth(c.mode, c.part, S(c.label), 0, table_, data_), c.result);
    EXPECT_EQ(c.mode == 3 ? Tel(0) : Text(0), c.value);
    EXPECT_EQ(table_.SkipCount, 0);  // each box of a row is offered on its own
  }
}

// The child is born 1 June 2020, after May 2019, so 令和 before the box gives the era year 2. 平成 is
// not the child's era, so the box falls back to the western year 2020.
TEST_F(BirthFieldsTest, BirthsFromMay2019AreReiwa) {
  UserProfile child = TokyoProfile();
  // BirthYear is set as the year less 1898, giving 122, and the boxes are expected to show 2020.
  child.BirthYear = 2020 - 1898;
  child.BirthMonth = 6;
  child.BirthDay = 1;
  Derive(child);
  for (const char* layout : {"ttt", "ts"}) {
    SCOPED_TRACE(layout);
    Layout(layout);
    Labels("令和", "年");
    EXPECT_EQ(FillBirth(0, 0, S("令和"), 0, table_, data_), kBirthEraYear);
    EXPECT_EQ(Text(0), "2");
    Layout(layout);
    Labels("平成", "年");  // not the child's era
    EXPECT_EQ(FillBirth(0, 0, S("平成"), 0, table_, data_), kBirthWesternYear);
    EXPECT_EQ(Text(0), "2020");
  }
}

// Modes 1 and 2 return kBirthNothing both for a month box after a year and for a labelled date
// start. Neither the text box nor the text area is written.
TEST_F(BirthFieldsTest, TextAreasAndMailBoxesTakeNoPiece) {
  Layout("ttt");
  Labels("", "月");
  table_.LastFieldCode = 1020;
  for (int mode : {1, 2}) {
    EXPECT_EQ(FillBirth(mode, 10, "", 0, table_, data_), kBirthNothing);
    EXPECT_EQ(FillBirth(mode, 0, S("生年月日"), 0, table_, data_), kBirthNothing);
  }
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(Area(0), "");
}

TEST_F(BirthFieldsTest, DateFormatShownAroundTheBox) {
  struct Case {
    const char* what;
    const char* after;
    const char* before;
    const char* date;
  };
  // FormatBirthDate takes the text after the box first, and a hint there wins: (例:1975/4/9) beats
  // 例：1975-04-09 before. Hyphens in e-mail or data-birthday, ー in メール, and 生年月日 alone are no hint,
  // so those cases fall to BirthFormat. An example inside the next field's label after the box is
  // ignored too.
  const Case cases[] = {
      {"padded slashes", "(例:1975/04/09)", "", "1975/04/09"},
      {"full-width slashes", "(例:1975／０４／０９)", "", "1975/04/09"},
      {"slashes", "(例:1975/4/9)", "", "1975/4/9"},
      {"eight digits", "（例：19750409）", "", "19750409"},
      {"kanji marks", "例：1975年4月9日", "", "1975年4月9日"},
      {"padded hyphens", "", "生年月日（例：1975-04-09）", "1975-04-09"},
      {"hyphens", "", "生年月日（例：1975-4-9）", "1975-4-9"},
      {"dots", "例：1975.04.09", "", "1975.04.09"},
      {"the text after the box goes first", "(例:1975/4/9)", "例：1975-04-09", "1975/4/9"},
      {"a mail address's hyphen is no hint", "", "e-mailでお知らせ", "1975-04-09"},
      {"メール's long-vowel mark is no hint", "メールで通知", "", "1975-04-09"},
      {"生年月日 itself is no hint", "", "生年月日", "1975-04-09"},
      // What the page asks in words and letters.
      {"letters ask for a leading zero", "", "yyyy年mm月dd日形式で", "1975年04月09日"},
      {"letters with slashes", "yyyy/mm/dd", "", "1975/04/09"},
      {"the era asked in words", "", "生年月日（和暦）", "昭和50年4月9日"},
      {"kanji marks with a leading zero", "例：1975年04月09日", "", "1975年04月09日"},
      {"a hyphen inside a word is no hint", "", "data-birthday属性で変わります", "1975-04-09"},
      {"the next field's label after the box", "生年月日（例：1975/4/9）", "", "1975-04-09"},
  };
  // Format 2 is 1975-04-09, the third form in the list below, which every case without a hint
  // expects.
  data_.BirthFormat = 2;  // used where neither text shows a format
  for (const Case& c : cases)
    EXPECT_EQ(U(FormatBirthDate(S(c.after), S(c.before), data_)), c.date) << c.what;
}

TEST_F(BirthFieldsTest, UsersFormatWhereThePageShowsNone) {
  const char* const dates[] = {"1975/04/09", "1975/4/9",     "1975-04-09", "1975-4-9",
                               "19750409",   "1975年4月9日", "1975.04.09"};
  // Formats 0 to 6 index the dates array in order.
  for (int format = 0; format < 7; ++format) {
    data_.BirthFormat = static_cast<int8_t>(format);
    EXPECT_EQ(U(FormatBirthDate("", "", data_)), dates[format]) << format;
  }
  // Any value outside 0 to 6, above or below, falls back to format 0, which gives 1975/04/09.
  for (int format : {7, 100, -1}) {
    data_.BirthFormat = static_cast<int8_t>(format);
    EXPECT_EQ(U(FormatBirthDate("", "", data_)), "1975/04/09") << format;
  }
}

}  // namespace
}  // namespace kakikomi::testing_text
