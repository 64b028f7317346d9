/*
 * Checks FillPhone and FillMail, which write a phone number or mail address into one box or split
 * it over the following boxes of a row. Each phone case builds the row with Layout and sets the
 * pass, the first box's maxlength and the user's TelNoHyphen. Labels places the text before and
 * between the boxes. After a fill, SkipCount and the MatchCursor entry for the box kind must move
 * past each extra box the value took.
 */
#include "engine/text/contact_fields.h"

#include <gtest/gtest.h>

#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class ContactFieldsTest : public TextTableTest {};

// Home 03-1234-5678, fax 03-1234-5679, mobile 090-1111-2222.
TEST_F(ContactFieldsTest, PhoneInOneToThreeBoxes) {
  struct Case {
    const char* what;
    const char* layout;
    int mode;
    int pass;
    int number;
    const char* before;
    const char* first;   // text between the first and second box
    const char* second;  // between the second and third
    int max_length;      // of the first box, -1 none
    bool no_hyphen;      // the user's setting
    // The three values are what each box shows afterwards; an empty second value means the number
    // was not split.
    const char* values[3];
  };
  // A split needs three boxes with the same separator both times, or no separator at all on the
  // first pass. Mixed - and －, two boxes, or the second pass put the whole number in the first
  // box. For one box, 03-1234-5678 has twelve characters but ten digits, so maxlength 11 takes the
  // digits and 13 keeps the hyphens. The mobile's thirteen characters likewise fall to eleven
  // digits in a box of 12. Text on the page overrides the user's setting either way. A tel box
  // takes the digits unless its example shows hyphens.
  const Case cases[] = {
      {"three boxes and hyphens",
       "ttt",
       0,
       0,
       kPhoneHome,
       "電話",
       "-",
       "-",
       -1,
       false,
       {"03", "1234", "5678"}},
      {"full-width hyphens",
       "ttt",
       0,
       0,
       kPhoneHome,
       "電話",
       "－",
       "－",
       -1,
       false,
       {"03", "1234", "5678"}},
      {"mobile in three boxes",
       "ttt",
       0,
       0,
       kPhoneMobile,
       "携帯",
       " - ",
       " - ",
       -1,
       false,
       {"090", "1111", "2222"}},
      {"fax in three boxes",
       "ttt",
       0,
       0,
       kPhoneFax,
       "FAX",
       "-",
       "-",
       -1,
       false,
       {"03", "1234", "5679"}},
      {"mixed hyphens do not split",
       "ttt",
       0,
       0,
       kPhoneHome,
       "電話",
       "-",
       "－",
       -1,
       false,
       {"03-1234-5678", "", ""}},
      {"nothing between, first pass",
       "ttt",
       0,
       0,
       kPhoneHome,
       "電話",
       "",
       "",
       -1,
       false,
       {"03", "1234", "5678"}},
      {"nothing between, second pass",
       "ttt",
       0,
       1,
       kPhoneHome,
       "電話",
       "",
       "",
       -1,
       false,
       {"03-1234-5678", "", ""}},
      {"area code in brackets",
       "ttt",
       0,
       0,
       kPhoneHome,
       "電話番号（",
       "）市内局番",
       "-　加入者番号",
       -1,
       false,
       {"03", "1234", "5678"}},
      {"two boxes are no split",
       "tts",
       0,
       0,
       kPhoneHome,
       "電話",
       "-",
       "",
       -1,
       false,
       {"03-1234-5678", "", ""}},
      {"one box with room for 11",
       "t",
       0,
       0,
       kPhoneHome,
       "電話",
       "",
       "",
       11,
       false,
       {"0312345678", "", ""}},
      {"mobile box with room for 12",
       "t",
       0,
       0,
       kPhoneMobile,
       "携帯",
       "",
       "",
       12,
       false,
       {"09011112222", "", ""}},
      {"one box with room for 13",
       "t",
       0,
       0,
       kPhoneHome,
       "電話",
       "",
       "",
       13,
       false,
       {"03-1234-5678", "", ""}},
      {"one box, user wants no hyphen",
       "t",
       0,
       0,
       kPhoneHome,
       "電話",
       "",
       "",
       -1,
       true,
       {"0312345678", "", ""}},
      {"one box asking for no hyphen",
       "tt",
       0,
       0,
       kPhoneHome,
       "電話",
       "（ハイフンなし）",
       "",
       13,
       false,
       {"0312345678", "", ""}},
      {"one box showing a hyphen",
       "tt",
       0,
       0,
       kPhoneHome,
       "電話",
       "例：03-1234-5678",
       "",
       -1,
       true,
       {"03-1234-5678", "", ""}},
      {"three tel boxes",
       "lll",
       3,
       0,
       kPhoneHome,
       "電話",
       "-",
       "-",
       -1,
       false,
       {"03", "1234", "5678"}},
      {"one tel box takes the digits alone",
       "lt",
       3,
       0,
       kPhoneHome,
       "電話",
       "（半角数字）",
       "",
       -1,
       false,
       {"0312345678", "", ""}},
      {"one tel box takes hyphens where its example shows them",
       "lt",
       3,
       0,
       kPhoneHome,
       "電話",
       "例：03-1234-5678",
       "",
       -1,
       false,
       {"03-1234-5678", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    table_.PassNumber = static_cast<int8_t>(c.pass);
    table_.TextMaxLength[0] = c.max_length;
    data_.TelNoHyphen = c.no_hyphen;
    Labels(c.before, c.first, c.second);
    EXPECT_TRUE(FillPhone(c.mode, c.number, 0, table_, data_));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.mode == 3 ? Tel(i) : Text(i), c.values[i]) << i;
    // The second expected value tells whether the number was split over the boxes.
    const bool split = *c.values[1] != '\0';
    // A split moves both the skip count and the cursor for the box kind two boxes on: the tel
    // cursor for mode 3, the text cursor otherwise.
    EXPECT_EQ(table_.SkipCount, split ? 2 : 0);
    EXPECT_EQ(table_.MatchCursor[c.mode == 3 ? kCursorTel : kCursorText], split ? 2 : 0);
  }
}

// A lone "--" is no number anybody writes: a number the profile lacks
// leaves the box empty, in a text box and a phone input alike.
TEST_F(ContactFieldsTest, NumberTheProfileLacksStaysEmpty) {
  UserProfile u = TokyoProfile();
  u.Fax1 = u.Fax2 = u.Fax3 = "";
  Derive(u);
  for (const char* layout : {"t", "l"}) {
    SCOPED_TRACE(layout);
    Layout(layout);
    Labels("FAX", "（例：03-1234-5678）");
    // A layout starting with l is a tel box filled in mode 3; t is a text box filled in mode 0.
    const int mode = *layout == 'l' ? 3 : 0;
    EXPECT_TRUE(FillPhone(mode, kPhoneFax, 0, table_, data_));
    EXPECT_EQ(mode == 3 ? Tel(0) : Text(0), "");
  }
}

// PC mail taro@example.jp, mobile mail taro.m@docomo.ne.jp.
TEST_F(ContactFieldsTest, MailWholeSplitOrConfirmed) {
  struct Case {
    const char* what;
    const char* layout;
    int split;
    int variant;
    const char* between;
    int result;
    const char* values[2];
  };
  // The mail is split at @ or ＠ into account and domain. An empty gap before a second box fills
  // that box too as the confirmation and returns 2, while a labelled box after is left alone. With
  // split set to 1, the mobile box takes only the account.
  const Case cases[] = {
      {"one box", "ts", 0, kMailPc, "", 1, {"taro@example.jp", ""}},
      {"one box, a labelled box after", "tt", 0, kMailPc, "電話番号", 1, {"taro@example.jp", ""}},
      {"account @ domain", "tt", 0, kMailPc, "@", 1, {"taro", "example.jp"}},
      {"account ＠ domain", "tt", 0, kMailPc, " ＠ ", 1, {"taro", "example.jp"}},
      {"confirmation box right after",
       "tt",
       0,
       kMailPc,
       "",
       2,
       {"taro@example.jp", "taro@example.jp"}},
      {"mobile mail", "ts", 0, kMailMobile, "", 1, {"taro.m@docomo.ne.jp", ""}},
      {"mobile account before a carrier list", "ts", 1, kMailMobile, "@", 1, {"taro.m", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    Labels("メールアドレス", c.between);
    EXPECT_EQ(FillMail(c.split, c.variant, 0, table_, data_), c.result);
    EXPECT_EQ(Text(0), c.values[0]);
    EXPECT_EQ(Text(1), c.values[1]);
    // Whenever a second box is filled, by a split or a confirmation, the skip count and the text
    // cursor move one box on.
    const bool two = *c.values[1] != '\0';
    EXPECT_EQ(table_.SkipCount, two ? 1 : 0);
    EXPECT_EQ(table_.MatchCursor[kCursorText], two ? 1 : 0);
  }
}

}  // namespace
}  // namespace kakikomi::testing_text
