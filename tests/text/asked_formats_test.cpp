/*
 * Checks two readings of the text around a box. HyphensAsked tells whether the page wants a number
 * without hyphens (1), with them (2), or says nothing (0). PhoneKindAsked tells whether a home
 * phone box should take the mobile number instead. Each case places text before and after a
 * one-box layout with Labels.
 */
#include "engine/text/asked_formats.h"

#include <gtest/gtest.h>

#include "engine/text/text_field_classifier.h"
#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class AskedFormatsTest : public TextTableTest {};

TEST_F(AskedFormatsTest, HyphensAskedAfterTheBoxThenInItsLabel) {
  struct Case {
    const char* before;
    const char* after;
    int asked;
  };
  // An example that shows hyphens counts as asking for them, the same as a written request for
  // them.
  const Case cases[] = {
      {"郵便番号", "（ハイフンは必要ありません）", 1},
      {"郵便番号", "（ハイフンが必要です）", 2},
      {"電話番号（ハイフンなし）", "", 1},
      {"電話番号（例：03-1234-5678）", "", 2},
      {"ユーザー登録§電話番号", "", 0},  // a long-vowel mark in a label is no hyphen
      {"電話番号", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Layout("t");
    Labels(c.before, c.after);
    EXPECT_EQ(HyphensAsked(table_, data_), c.asked);
  }
}

// 山田 太郎 has home 03-1234-5678 and mobile 090-1111-2222.
TEST_F(AskedFormatsTest, PhoneBoxAsksForTheMobileWhereThePageSaysSo) {
  struct Case {
    const char* what;
    const char* before;
    const char* after;
    int daytime;  // the user's daytime contact: 0 home, 1 mobile
    int kind;
  };
  // The mobile is chosen by a 090 example, a written request, or eleven digits such as
  // 01133335555. A 0120 example, ten digits, or twelve digits keeps the home phone, as does 携帯可,
  // which only allows a mobile. The daytime label follows the user's DaytimeContactIndex.
  const Case cases[] = {
      {"no word of it", "電話番号", "", 0, kTextHomePhone},
      {"a mobile example", "電話番号", "（例：090-1234-5678）", 0, kTextMobilePhone},
      {"an example with 0120 is no mobile", "電話番号", "（例：0120-090-123）", 0, kTextHomePhone},
      {"a note asking for the mobile", "電話番号", "※携帯電話の番号をご記入ください", 0,
       kTextMobilePhone},
      {"a mobile allowed is the home phone", "電話番号", "（携帯可）", 0, kTextHomePhone},
      {"eleven digits asked", "電話番号", "11桁の数字で入力してください", 0, kTextMobilePhone},
      {"an example of eleven digits", "電話番号", "例：01133335555", 0, kTextMobilePhone},
      {"ten digits are a landline", "電話番号", "例：0312345678", 0, kTextHomePhone},
      {"a longer number is no example", "電話番号", "例：012345678901", 0, kTextHomePhone},
      {"daytime number, home set", "日中連絡のつく電話番号", "", 0, kTextHomePhone},
      {"daytime number, mobile set", "日中連絡のつく電話番号", "", 1, kTextMobilePhone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout("t");
    Labels(c.before, c.after);
    data_.DaytimeContactIndex = c.daytime;
    EXPECT_EQ(PhoneKindAsked(kTextHomePhone, table_, data_), c.kind);
  }
  // Without a mobile number the home phone stays.
  UserProfile u = TokyoProfile();
  u.Mobile1 = u.Mobile2 = u.Mobile3 = "";
  Derive(u);
  Labels("電話番号", "（例：090-1234-5678）");
  EXPECT_EQ(PhoneKindAsked(kTextHomePhone, table_, data_), kTextHomePhone);
}

}  // namespace
}  // namespace kakikomi::testing_text
