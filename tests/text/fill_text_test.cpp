// FillText end to end: the classifier's decision handed to the completions
// and through them to the real family fillers.
#include "engine/text/text_field_classifier.h"

#include <gtest/gtest.h>

#include "engine/text/field_codes.h"
#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class FillTextTest : public TextTableTest {
 protected:
  bool Fill(int mode, const std::string& label, int index) {
    return FillText(data_, table_, mode, S(label), table_.ControlTags[0], index, "");
  }
};

// A textarea that took the name gives it up when a name box follows, and
// the box receives it.
TEST_F(FillTextTest, NameBoxAfterATextAreaTakesTheNameBack) {
  Layout("at");
  Labels("お名前", "お名前");
  EXPECT_TRUE(Fill(kModeTextArea, "お名前", 0));
  EXPECT_EQ(Area(0), "山田　太郎");
  EXPECT_EQ(table_.TextAreaSlot[kTextNameKanji], 0);

  Labels("お名前");
  EXPECT_TRUE(Fill(kModeTextInput, "お名前", 0));
  EXPECT_EQ(Area(0), "");
  EXPECT_EQ(Text(0), "山田　太郎");
  EXPECT_EQ(table_.LastFieldCode, kFieldNameKanji);
}

// A row of birth-date boxes: the year from its label, then the unlabelled
// month and day boxes as the continuation of the date.
TEST_F(FillTextTest, BirthDateRowContinuesThroughUnlabelledBoxes) {
  Layout("ttt");
  Labels("生年月日", "年", "月");
  EXPECT_TRUE(Fill(kModeTextInput, "生年月日", 0));
  EXPECT_EQ(Text(0), "1975");
  EXPECT_EQ(table_.LastFieldCode, kFieldBirthYear);

  Labels("年", "月", "日");
  EXPECT_TRUE(Fill(kModeTextInput, "年", 1));
  EXPECT_EQ(Text(1), "4");
  EXPECT_EQ(table_.MonthDone, 1);
  EXPECT_EQ(table_.LastFieldCode, kFieldBirthMonth);

  Labels("月", "日", "");
  EXPECT_TRUE(Fill(kModeTextInput, "月", 2));
  EXPECT_EQ(Text(2), "9");
  EXPECT_EQ(table_.DayDone, 1);
  EXPECT_EQ(table_.LastFieldCode, kFieldNone);
}

// A box after the year that is no month box is classified as usual.
TEST_F(FillTextTest, BoxAfterTheYearThatIsNoMonthIsClassified) {
  Layout("tt");
  table_.LastFieldCode = kFieldBirthYear;
  Labels("年齢", "歳");
  EXPECT_TRUE(Fill(kModeTextInput, "年齢", 1));
  EXPECT_EQ(Text(1), "51");
  EXPECT_EQ(table_.LastFieldCode, kFieldAge);
}

TEST_F(FillTextTest, TelBoxForTheBirthYear) {
  Layout("l");
  Labels("生年月日", "年");
  EXPECT_TRUE(Fill(kModeTel, "生年月日", 0));
  EXPECT_EQ(Tel(0), "1975");
  EXPECT_EQ(table_.YearDone, 1);
  EXPECT_EQ(table_.LastFieldCode, kFieldBirthYear);
}

// The mobile account box in front of a carrier list gets the account alone.
TEST_F(FillTextTest, MobileAccountBeforeTheCarrierList) {
  Layout("ts");
  Labels("携帯アドレス", "@");
  Tags("<INPUT type=text name=m>", "<SELECT name=d>ezweb.ne.jp##%docomo.ne.jp##%");
  EXPECT_TRUE(Fill(kModeTextInput, "携帯アドレス", 0));
  EXPECT_EQ(Text(0), "taro.m");
  EXPECT_EQ(table_.LastFieldCode, kFieldMobileMail);
  EXPECT_EQ(table_.LastHandlerResult, 1);
}

// The PC address and its confirmation box below it, each with a label.
TEST_F(FillTextTest, MailAddressThenItsConfirmation) {
  Layout("tst");
  Labels("メールアドレス", "配信形式");
  EXPECT_TRUE(Fill(kModeTextInput, "メールアドレス", 0));
  EXPECT_EQ(Text(0), "taro@example.jp");
  EXPECT_EQ(table_.LastFieldCode, kFieldPcMail);

  Labels("メールアドレス（確認用）");
  EXPECT_TRUE(Fill(kModeTextInput, "メールアドレス（確認用）", 1));
  EXPECT_EQ(Text(1), "taro@example.jp");
}

// After the prefecture, a box labelled with the city words receives the
// address from the city on, without the prefecture.
TEST_F(FillTextTest, CityBoxAfterThePrefecture) {
  Layout("tt");
  Labels("都道府県", "市区町村");
  EXPECT_TRUE(Fill(kModeTextInput, "都道府県", 0));
  EXPECT_EQ(Text(0), "東京都");
  EXPECT_EQ(table_.LastFieldCode, kFieldPrefecture);

  Labels("市区町村");
  EXPECT_TRUE(Fill(kModeTextInput, "市区町村", 1));
  EXPECT_EQ(Text(1), "千代田区千代田1-1　皇居ハイツ101");
}

}  // namespace
}  // namespace kakikomi::testing_text
