/*
 * Checks the profile-form rules that decide whether a form may be stored: which value is reported
 * as the first problem, how a whole postal code, phone number or mail address pasted into one box
 * is split into its parts, which characters can't be stored, and which year each birth-year
 * position stands for. Each rule is checked by itself on fixed input. The birth date is checked
 * against a date passed in, so the results never depend on the machine's clock.
 */
#include "app/main/profile_input_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/main/tests/complete_form.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app {
namespace {

using Parts = std::vector<std::string>;
using testing::CompleteForm;

TEST(ProfileInputChecksTest, NamesTheFirstValueThatIsNotWhatItsItemAsks) {
  // These are the exact messages InputProblem returns, one for each rule. Several cases below
  // expect the same message, so a change in wording only needs to be made here.
  const std::string mail = "”(PC用)メールアドレス” を半角英数字で正しく入力してください";
  const std::string mobile_mail = "”(携帯用)メールアドレス” を半角英数字で正しく入力してください";
  const std::string postal = "”(住所)郵便番号” は3桁と4桁の数字で入力してください";
  const std::string tel = "”電話番号(自宅)” は0で始まる10桁か11桁の数字で入力してください";
  const std::string fax = "”FAX番号” は0で始まる10桁か11桁の数字で入力してください";
  const std::string birth = "”生年月日” に実在する日付を入力してください";
  struct Case {
    const char* name;
    std::function<void(UserForm&)> change;
    std::string expected;  // empty: the form can be stored
  } cases[] = {
      {"checked form", [](UserForm&) {}, ""},
      {"account holding the domain", [](UserForm& f) { f.texts[7] = "taro@example.com"; }, mail},
      {"domain without a dot", [](UserForm& f) { f.texts[8] = "localhost"; }, mail},
      {"full-width domain", [](UserForm& f) { f.texts[8] = Sjis("ｅｘａｍｐｌｅ.jp"); }, mail},
      {"docomo's dotted account is an address", [](UserForm& f) { f.texts[7] = "taro..x."; }, ""},
      {"mobile address checked too",
       [](UserForm& f) {
         // An account with "ezweb" as its domain has no dot in the domain, so the mobile address
         // fails the same way the PC address does.
         f.texts[9] = "hana";
         f.texts[27] = "ezweb";
       },
       mobile_mail},
      {"postal code 12-3",
       [](UserForm& f) {
         // Two plus one digits fail because the rule asks for exactly three and then four digits.
         f.texts[10] = "12";
         f.texts[11] = "3";
       },
       postal},
      {"postal code 4 + 3",
       [](UserForm& f) {
         // Seven digits in all still fail when they are split 4 + 3 instead of 3 + 4.
         f.texts[10] = "1000";
         f.texts[11] = "001";
       },
       postal},
      {"phone 0-1-2",
       [](UserForm& f) {
         // Three digits in all is far short of the 10 or 11 digits the rule needs, even though the
         // number starts with 0.
         f.texts[16] = "0";
         f.texts[17] = "1";
         f.texts[18] = "2";
       },
       tel},
      {"phone without its 0", [](UserForm& f) { f.texts[16] = "33"; }, tel},
      {"mobile number of 11 digits",
       [](UserForm& f) {
         // 3 + 4 + 4 gives 11 digits starting with 0, so this number passes.
         f.texts[16] = "090";
         f.texts[17] = "1234";
         f.texts[18] = "5678";
       },
       ""},
      {"phone part holding a dash", [](UserForm& f) { f.texts[17] = "12-4"; }, tel},
      {"fax of 12 digits",
       [](UserForm& f) {
         // 4 + 4 + 4 gives 12 digits, one more than the rule allows, and the FAX item is named.
         f.texts[19] = "0312";
         f.texts[20] = "3456";
         f.texts[21] = "7890";
       },
       fax},
      {"postal before phone",
       [](UserForm& f) {
         // Both the phone and the postal code are wrong here, and only the postal message comes
         // back, so the postal code is checked first.
         f.texts[16] = "3";
         f.texts[11] = "1";
       },
       postal},
      {"31 February",
       [](UserForm& f) {
         f.choices[kChoiceBirthMonth] = 2;
         f.choices[kChoiceBirthDay] = 31;
       },
       birth},
      {"29 February 1990",
       [](UserForm& f) {
         // Only the month and day change, so the year stays at CompleteForm's default, and that
         // year has no 29 February.
         f.choices[kChoiceBirthMonth] = 2;
         f.choices[kChoiceBirthDay] = 29;
       },
       birth},
      {"29 February 1992",
       [](UserForm& f) {
         f.choices[kChoiceBirthYear] = 94;
         f.choices[kChoiceBirthMonth] = 2;
         f.choices[kChoiceBirthDay] = 29;
       },
       ""},
      {"31 April", [](UserForm& f) { f.choices[kChoiceBirthDay] = 31; }, birth},
      {"born today", [](UserForm& f) { f.choices = {2, 128, 12, 10, 0, 0, 0, 0, 0, 13, 0}; }, ""},
      {"born tomorrow", [](UserForm& f) { f.choices = {2, 128, 12, 11, 0, 0, 0, 0, 0, 13, 0}; },
       birth},
  };
  // Each case starts from a fresh complete form, so no change carries over into the next case.
  for (const Case& c : cases) {
    UserForm form = CompleteForm();
    c.change(form);
    // The fixed date 2026-12-10 is what makes "born today" pass and "born tomorrow" fail. An empty
    // expected string matches a nullopt turned into "".
    EXPECT_EQ(InputProblem(form, {2026, 12, 10}).value_or(""), c.expected) << c.name;
  }
}

TEST(ProfileInputChecksTest, WholeValuesAreCutIntoTheirBoxes) {
  struct Case {
    const char* text;
    bool postal;
    std::optional<Parts> parts;
  } cases[] = {
      {"160-0023", true, Parts{"160", "0023"}},
      {"〒160-0023", true, Parts{"160", "0023"}},
      {"１６０－００２３", true, Parts{"160", "0023"}},
      {"1600023", true, Parts{"160", "0023"}},
      {" 160ー0023 ", true, Parts{"160", "0023"}},
      {"160", true, std::nullopt},
      {"1600", true, std::nullopt},
      {"16-00023", true, std::nullopt},
      {"160-0023 東京都", true, std::nullopt},
      {"03-1234-5678", false, Parts{"03", "1234", "5678"}},
      {"090 1111 2222", false, Parts{"090", "1111", "2222"}},
      {"03(1234)5678", false, Parts{"03", "1234", "5678"}},
      {"０３−１２３４−５６７８", false, Parts{"03", "1234", "5678"}},
      {"0312345678", false, std::nullopt},  // where it splits depends on the area
      {"03-1234", false, std::nullopt},
      {"03-123456-78", false, std::nullopt},
  };
  // A postal code splits into 3 + 4 parts and a phone number into three parts. The 〒 mark,
  // full-width digits, dashes and outer spaces are allowed, while any leftover text, a wrong part
  // length or a missing part gives nullopt.
  for (const Case& c : cases) EXPECT_EQ(SplitWholeCode(c.text, c.postal), c.parts) << c.text;

  using Mail = std::optional<std::pair<std::string, std::string>>;
  // The split happens at either a half-width or a full-width @. Either side may be empty, and text
  // without an @ gives nullopt.
  EXPECT_EQ(SplitMailAddress("taro@example.com"), Mail({"taro", "example.com"}));
  EXPECT_EQ(SplitMailAddress("taro＠example.com"), Mail({"taro", "example.com"}));
  EXPECT_EQ(SplitMailAddress("taro@"), Mail({"taro", ""}));
  EXPECT_EQ(SplitMailAddress("@example.com"), Mail({"", "example.com"}));
  EXPECT_EQ(SplitMailAddress("taro"), std::nullopt);
}

TEST(ProfileInputChecksTest, UnstorableTextIsNamedWithItsBox) {
  // Only the first line of the message is compared, the part that names the box, the character and
  // its code point.
  const auto first_line = [](const std::array<std::string, kProfileTextCount>& texts) {
    const std::string message = UnstorableInput(texts).value_or("");
    return message.substr(0, message.find('\n'));
  };
  std::array<std::string, kProfileTextCount> texts;
  texts[0] = "山田";
  texts[15] = "ハイツ😀";
  texts[26] = "pässword";
  // Box 15 is named and box 26 is not, although both hold a character that can't be stored, so
  // boxes are checked in index order and the first one found is reported.
  EXPECT_EQ(first_line(texts), "”(住所)建物名など” の「😀」(U+1F600) は保存できない文字です。");
  texts[15] = "ハイツ";
  EXPECT_EQ(first_line(texts), "”パスワード” の「ä」(U+00E4) は保存できない文字です。");
  texts[26] = "pass word";
  // A half-width space can be stored, so with every box storable the result is nullopt.
  EXPECT_EQ(UnstorableInput(texts), std::nullopt);
}

// Years after 2025 take the positions after 127, one a year, so that the
// positions of 1900-2025 keep their meaning everywhere.
TEST(ProfileInputChecksTest, BirthYearPositions) {
  const int cases[][2] = {{1, 1900}, {70, 1969}, {72, 1970}, {127, 2025}, {128, 2026}, {132, 2030}};
  for (const auto& c : cases) EXPECT_EQ(BirthYearAt(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace kakikomi::app
