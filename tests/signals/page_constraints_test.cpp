// Values fitted to what the page states a box takes: the first form that
// keeps the input type's syntax, maxlength and pattern, or nothing.
#include "engine/signals/page_constraints.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"

namespace kakikomi {
namespace {

// Each test gets a fresh CData loaded by ReadData, with Building set to the tail that the address
// case below drops to fit its maxlength.
class PageConstraintsTest : public ::testing::Test {
 protected:
  PageConstraintsTest() {
    CFormInputEng::ReadData(&data_);
    data_.Building = Sjis("ハコブネビル101");
  }
  CData data_;
};

// One FitCase row: the control's type, maxlength (-1 for none), pattern, whether digits are asked
// for, the profile value, and the fitted result.
struct FitCase {
  const char* name;
  const char* type;
  int max_length;
  const char* pattern;
  bool digits;
  const char* value;
  const char* fitted;  // nullptr: nothing fits
};

// Two cases traced: 03-1234-5678 is 12 characters, and dropping the hyphens gives 10, which fits
// maxlength 10. 千代田区千代田1-1 is 10 characters; with the full-width space and the 9-character
// building it is 20, so under maxlength 14 only the building goes.
TEST_F(PageConstraintsTest, WritesTheFirstFormThatFits) {
  const FitCase cases[] = {
      {"no constraint keeps the value", "text", -1, "", false, "03-1234-5678", "03-1234-5678"},
      {"too long for maxlength: without hyphens", "text", 10, "", false, "03-1234-5678",
       "0312345678"},
      {"maxlength counts characters, not bytes", "text", 4, "", false, "山田太郎", "山田太郎"},
      {"a name without its space", "text", 4, "", false, "山田　太郎", "山田太郎"},
      {"an address without its building", "text", 14, "", false,
       "千代田区千代田1-1　ハコブネビル101", "千代田区千代田1-1"},
      {"a name is never cut", "text", 2, "", false, "山田　太郎", nullptr},
      {"a pattern of the hyphenated form", "text", -1, "\\d{3}-\\d{4}", false, "1000001", nullptr},
      {"a pattern asking for digits only", "tel", -1, "[0-9]{10,11}", false, "03-1234-5678",
       "0312345678"},
      {"full-width digits to half width", "text", -1, "[0-9]{3}-[0-9]{4}", false,
       "１００－０００１", "100-0001"},
      {"a pattern the number cannot meet", "tel", -1, "[0-9]{11}", false, "03-1234-5678", nullptr},
      {"a pattern written for katakana", "text", -1, "[ァ-ヶー]+", false, "ヤマダ", "ヤマダ"},
      {"hiragana refused by a katakana pattern", "text", -1, "[ァ-ヶー]+", false, "やまだ",
       nullptr},
      {"a pattern this engine cannot read is ignored", "text", -1, "[", false, "abc", "abc"},
      {"a short block number keeps its hyphen", "text", 2, "", false, "1-1", nullptr},
      {"numeric input mode: digits only", "text", -1, "", true, "100-0001", "1000001"},
      {"numeric input mode refuses words", "text", -1, "", true, "山田", nullptr},
      {"a number box", "number", -1, "", true, "0312345678", "0312345678"},
      {"an email box takes a mail address", "email", -1, "", false, "taro@example.com",
       "taro@example.com"},
      {"an email box refuses anything else", "email", -1, "", false, "山田　太郎", nullptr},
      {"a mail address is never reshaped", "text", 10, "", false, "taro-m@docomo.ne.jp", nullptr},
      {"a date box takes only a date", "date", -1, "", false, "1975/04/09", nullptr},
      {"a date box takes a date", "date", -1, "", false, "1975-04-09", "1975-04-09"},
      {"a time box takes nothing of the profile", "time", -1, "", false, "10:00", nullptr},
  };
  // A PageConstraints whose fifth field is set, as read_only's is, takes no value, even one that
  // meets every other rule.
  const PageConstraints read_only{"text", -1, "", false, true};
  EXPECT_EQ(FitValue(read_only, Sjis("大阪府"), data_), std::nullopt);
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only four fields are given, so the fifth keeps its default and the box is writable.
    const PageConstraints constraints{c.type, c.max_length, Sjis(c.pattern), c.digits};
    const std::optional<std::string> fitted = FitValue(constraints, Sjis(c.value), data_);
    if (!c.fitted) {
      // The message is built only when the expectation fails, which is exactly when fitted holds a
      // value, so the dereference never meets an empty optional.
      EXPECT_FALSE(fitted) << SjisToUtf8(*fitted);
    } else {
      // ASSERT stops this case before the dereference below if nothing was fitted.
      ASSERT_TRUE(fitted);
      EXPECT_EQ(SjisToUtf8(*fitted), c.fitted);
    }
  }
}

TEST_F(PageConstraintsTest, APhoneNumberThePageRefusesGivesWayToTheUsersOtherNumber) {
  data_.TelPlain = "0312345678";
  data_.TelHyphen = "03-1234-5678";
  data_.MobilePlain = "09012345678";
  data_.MobileHyphen = "090-1234-5678";
  const PageConstraints eleven{"tel", -1, "[0-9]{11}", false};
  // Trace: [0-9]{11} needs 11 digits. The home number without hyphens has only 10, so the mobile
  // number, 11 digits without hyphens, is written instead.
  EXPECT_EQ(FitValue(eleven, "03-1234-5678", data_), "09012345678");
  const PageConstraints ten{"tel", 10, "", false};
  // The reverse case: the mobile number is 11 characters even without hyphens and maxlength is 10,
  // so the 10-digit home number is used.
  EXPECT_EQ(FitValue(ten, "090-1234-5678", data_), "0312345678");
  // A number that is not the user's own is never swapped.
  EXPECT_EQ(FitValue(eleven, "06-1234-5678", data_), std::nullopt);
  data_.MobileHyphen = "--";  // no mobile number stored
  data_.MobilePlain.clear();
  // With no mobile number stored there is nothing to swap to, and the home number still fails the
  // pattern.
  EXPECT_EQ(FitValue(eleven, "03-1234-5678", data_), std::nullopt);
}

TEST_F(PageConstraintsTest, BirthDateInDateAndMonthBoxes) {
  data_.Year = 1975;
  data_.Month = 4;
  data_.Day = 9;
  // Month and day are zero-padded to two digits: 4 and 9 become 04 and 09.
  EXPECT_EQ(TypedBirthValue("date", data_), "1975-04-09");
  EXPECT_EQ(TypedBirthValue("month", data_), "1975-04");
  EXPECT_EQ(TypedBirthValue("number", data_), std::nullopt);
  data_.Month = 2;
  data_.Day = 30;
  // February 30 is not a real date, so no date is written rather than an invalid one.
  EXPECT_EQ(TypedBirthValue("date", data_), std::nullopt);
  data_.Month = 0;  // no birth month stored
  EXPECT_EQ(TypedBirthValue("month", data_), std::nullopt);
}

}  // namespace
}  // namespace kakikomi
