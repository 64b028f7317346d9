/*
 * Tests the helpers behind the profile form. MissingInputLabel names the first required input that
 * is missing, checking every text before any choice list. FitEdit trims an edit to a text's byte
 * limit. ChoiceEntries builds the entries of a list, where each entry's position is the value that
 * gets stored. StoreForm and FormFromProfile convert between a UserForm and a UserProfile, and
 * AddressChoices with TakeAddress offers the addresses of other profiles once each. Most cases
 * start from CompleteForm, which passes every check, and change one or two inputs.
 */
#include "app/main/user_profile_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/main/tests/complete_form.h"
#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

// Stored text positions the cases below change.
enum {
  // These are indices into UserForm::texts; positions between them, such as 10 (first part of the
  // postal code) and 12 (city), appear only in the address and limit checks.
  kSeiKanji = 0,
  kMeiKana = 3,
  kSeiRomaji = 4,
  kNickName = 6,
  kMailDomain = 8,
  kMobileAccount = 9,
  kZipLower = 11,
  kChouSon = 13,
  kBanChi = 14,
  kBuilding = 15,
  kTel2 = 17,
  kFax1 = 19,
  kMobile1 = 22,
  kMobile2 = 23,
  kLoginId = 25,
  kLoginPassword = 26,
  kMobileDomain = 27,
};

using testing::CompleteForm;

TEST(UserProfileFormTest, NamesTheFirstMissingInput) {
  // For this rule the label is a whole message, with line breaks, rather than a field name.
  const std::string daytime = "日中の連絡先が携帯電話に設定されています。\n\r\n\r携帯電話の番号";
  struct Case {
    const char* name;
    std::function<void(UserForm&)> change;
    const char* label;  // nullptr: the form can be stored
  } cases[] = {
      {"complete", [](UserForm&) {}, nullptr},
      {"family name", [](UserForm& f) { f.texts[kSeiKanji] = ""; }, "お名前(漢字)"},
      {"kana", [](UserForm& f) { f.texts[kMeiKana] = ""; }, "お名前(ふりがな)"},
      {"romaji, with its space", [](UserForm& f) { f.texts[kSeiRomaji] = ""; },
       "お名前(ローマ字) "},
      {"nickname", [](UserForm& f) { f.texts[kNickName] = ""; }, "ニックネーム"},
      {"mail domain", [](UserForm& f) { f.texts[kMailDomain] = ""; }, "(PC用)メールアドレス"},
      {"mobile domain alone", [](UserForm& f) { f.texts[kMobileDomain] = Sjis("ezweb.ne.jp"); },
       "(携帯用)メールアドレス"},
      {"mobile account alone", [](UserForm& f) { f.texts[kMobileAccount] = "hana"; },
       "(携帯用)メールアドレス"},
      // The mobile domain is checked last of all texts.
      {"mobile account alone after the phone",
       [](UserForm& f) {
         // A lone mobile account is reported only after every other text passes, so the missing
         // home phone wins.
         f.texts[kMobileAccount] = "hana";
         f.texts[kTel2] = "";
       },
       "電話番号(自宅)"},
      {"postal code", [](UserForm& f) { f.texts[kZipLower] = ""; }, "(住所)郵便番号"},
      {"town", [](UserForm& f) { f.texts[kChouSon] = ""; }, "(住所)町村"},
      {"block number", [](UserForm& f) { f.texts[kBanChi] = ""; }, "(住所)番地"},
      {"home phone", [](UserForm& f) { f.texts[kTel2] = ""; }, "電話番号(自宅)"},
      {"fax by halves", [](UserForm& f) { f.texts[kFax1] = "03"; }, "FAX番号"},
      {"mobile by halves", [](UserForm& f) { f.texts[kMobile2] = "1111"; }, "携帯番号"},
      {"no mobile, daytime contact mobile",
       [](UserForm& f) { f.choices[kChoiceDaytimeContact] = 1; }, daytime.c_str()},
      {"mobile, daytime contact mobile",
       [](UserForm& f) {
         // The daytime-mobile rule is met once all three mobile parts are filled; kMobile1 + 2 is
         // the third part.
         f.choices[kChoiceDaytimeContact] = 1;
         f.texts[kMobile1] = "090";
         f.texts[kMobile2] = "1111";
         f.texts[kMobile1 + 2] = "2222";
       },
       nullptr},
      {"optional texts filled",
       [](UserForm& f) {
         // Building, login and a complete mobile mail pair are optional and don't block storing.
         f.texts[kBuilding] = Sjis("桜ビル");
         f.texts[kLoginId] = "id";
         f.texts[kLoginPassword] = "pw";
         f.texts[kMobileAccount] = "hana";
         f.texts[kMobileDomain] = "ezweb.ne.jp";
       },
       nullptr},
      {"sex", [](UserForm& f) { f.choices[kChoiceSex] = 0; }, "性別"},
      {"birth day", [](UserForm& f) { f.choices[kChoiceBirthDay] = 0; }, "生年月日"},
      {"prefecture", [](UserForm& f) { f.choices[kChoiceToDouHuKen] = 0; }, "住所(都道府県)"},
      {"sex before prefecture",
       [](UserForm& f) {
         // Sex is checked before the prefecture, so its label wins when both are unset.
         f.choices[kChoiceToDouHuKen] = 0;
         f.choices[kChoiceSex] = 0;
       },
       "性別"},
      {"year separator with month and day",
       [](UserForm& f) { f.choices[kChoiceBirthYear] = kBirthYearSeparator; }, "生年月日"},
      {"year separator after prefecture",
       [](UserForm& f) {
         // The separator year is checked after the prefecture, so the prefecture label wins here.
         f.choices[kChoiceBirthYear] = kBirthYearSeparator;
         f.choices[kChoiceToDouHuKen] = 0;
       },
       "住所(都道府県)"},
      {"texts before lists",
       [](UserForm& f) {
         // A missing text is reported before a missing list choice.
         f.choices[kChoiceSex] = 0;
         f.texts[kBanChi] = "";
       },
       "(住所)番地"},
  };
  // Each case starts from a fresh complete form, so only its own change applies.
  for (const Case& c : cases) {
    UserForm form = CompleteForm();
    c.change(form);
    const std::optional<std::string> label = MissingInputLabel(form);
    if (c.label == nullptr)
      EXPECT_FALSE(label.has_value()) << c.name << ": " << label.value_or("");
    else
      EXPECT_EQ(label.value_or("(none)"), c.label) << c.name;
  }
  // The message puts the label between full-width quotes.
  EXPECT_EQ(MissingInputMessage("FAX番号"), "”FAX番号” を入力してください");
}

TEST(UserProfileFormTest, EditsStayWithinTheirByteLimits) {
  // Fifteen kanji count as 2 each, 30 in all, exactly the limit for the family name.
  const std::string fifteen_kanji = "山田山田山田山田山田山田山田山";
  struct Case {
    const char* name;
    std::string before, after;
    int limit;
    bool digits;
    std::string text;
    // Where the caret goes after the edit: just past whatever part of the insertion was kept.
    size_t cursor;
  } cases[] = {
      {"fits", "", "abc", 30, false, "abc", 3},
      {"double-byte characters count two", "", fifteen_kanji + "田", 30, false, fifteen_kanji,
       fifteen_kanji.size()},
      {"one byte left takes no kanji", "", std::string(29, 'a') + "山b", 30, false,
       std::string(29, 'a'), 29},
      {"one byte left takes a half-width kana", std::string(29, 'a'), std::string(29, 'a') + "ｱ",
       30, false, std::string(29, 'a') + "ｱ", 32},
      {"insertion in the middle keeps the end", "abcd", "ab12345cd", 6, false, "ab12cd", 4},
      {"replaced selection", "abcdef", "aXYZf", 4, false, "aXYf", 3},
      {"deleting always works", "abcdef", "abef", 3, false, "abef", 2},
      {"digits only", "", "1a2-3", 5, true, "123", 3},
      {"full-width digits become half-width", "", "０９０", 3, true, "090", 3},
      {"digit limit", "12", "12345", 4, true, "1234", 4},
  };
  for (const Case& c : cases) {
    // Tracing "insertion in the middle": "12345" goes in between "ab" and "cd", but only two bytes
    // fit the limit of 6, so the result is "ab12cd" with the cursor at 4. In "deleting always
    // works", "abef" is kept even though it is over the limit of 3, because it is shorter than
    // before. In the half-width kana case, the kana counts 1 against the limit of 30, while the
    // cursor, 32, counts bytes of the returned string.
    const FittedText fitted = FitEdit(c.before, c.after, c.limit, c.digits);
    EXPECT_EQ(fitted.text, c.text) << c.name;
    EXPECT_EQ(fitted.cursor, c.cursor) << c.name;
  }
  struct Limit {
    int text, bytes;
    bool digits;
  } limits[] = {{kSeiKanji, 30, false}, {kMailDomain, 40, false},  {10, 3, true},
                {kZipLower, 4, true},   {kBuilding, 60, false},    {kTel2, 5, true},
                {kLoginId, 40, false},  {kMobileDomain, 40, false}};
  for (const Limit& l : limits) {
    // Position 10, the first part of the postal code, takes three digits and the second part takes
    // four.
    EXPECT_EQ(TextByteLimit(l.text), l.bytes) << l.text;
    EXPECT_EQ(TakesDigitsOnly(l.text), l.digits) << l.text;
  }
}

TEST(UserProfileFormTest, ListEntriesAreTheStoredPositions) {
  CData data;
  CFormInputEng::ReadData(&data);
  // A fixed today makes the length of the year list known; ScopedClock installs the fake clock
  // only within this test.
  FakeClock clock({2024, 6, 1});
  ScopedClock scoped(&clock);
  const auto years = ChoiceEntries(kChoiceBirthYear, data);
  // An empty entry at 0, 1900 at 1, and a separator before 1970, which therefore sits at 72 rather
  // than 71, give 128 entries up to 2025.
  ASSERT_EQ(years.size(), 128u);
  EXPECT_EQ(years[0], "");
  EXPECT_EQ(years[1], "1900");
  EXPECT_EQ(years[kBirthYearSeparator], "----");
  EXPECT_EQ(years[72], "1970");
  EXPECT_EQ(years[127], "2025");
  // The list reaches the current year, each year at the position after the
  // last.
  clock.SetToday({2031, 1, 1});
  const auto later = ChoiceEntries(kChoiceBirthYear, data);
  ASSERT_EQ(later.size(), 134u);
  // Moving today to 2031 appends 2026 to 2031 at positions 128 to 133.
  EXPECT_EQ(later[128], "2026");
  EXPECT_EQ(later[133], "2031");
  // Position 0 is a dash placeholder, which is why cases that set a choice to 0 count as missing.
  EXPECT_EQ(ChoiceEntries(kChoiceSex, data), (std::vector<std::string>{"----", "男性", "女性"}));
  EXPECT_EQ(ChoiceEntries(kChoiceBloodType, data),
            (std::vector<std::string>{"------", "Ａ型", "Ｂ型", "Ｏ型", "ＡＢ型"}));
  const auto days = ChoiceEntries(kChoiceBirthDay, data);
  ASSERT_EQ(days.size(), 32u);
  EXPECT_EQ(days[9], "09");
  EXPECT_EQ(ChoiceEntries(kChoiceBirthMonth, data).back(), "12");
  const auto prefectures = ChoiceEntries(kChoiceToDouHuKen, data);
  ASSERT_EQ(prefectures.size(), 48u);
  EXPECT_EQ(prefectures[1], "北海道");
  EXPECT_EQ(prefectures[13], "東京都");
  EXPECT_EQ(prefectures[26], "京都府");
  EXPECT_EQ(prefectures[27], "大阪府");
  EXPECT_EQ(prefectures[47], "沖縄県");
  // The last entry of each occupation list derives to "none".
  EXPECT_EQ(ChoiceEntries(kChoiceJob, data).size(), 13u);
  EXPECT_EQ(ChoiceEntries(kChoiceIndustry, data).size(), 20u);
  EXPECT_EQ(ChoiceEntries(kChoiceJobType, data).back(), "その他");
}

TEST(UserProfileFormTest, StoringRemovesSpacesButFromThePasswordAndFlagsMobileMail) {
  UserForm form = CompleteForm();
  // Both half-width and full-width spaces are removed from stored names.
  form.texts[kSeiKanji] = Sjis("山田 太郎");
  form.texts[kNickName] = Sjis("は　な ");
  form.texts[kLoginPassword] = Sjis(" pass　word ");
  form.choices[kChoiceJob] = 12;
  UserProfile user;
  StoreForm(form, &user);
  EXPECT_EQ(user.SeiKanji, Sjis("山田太郎"));
  EXPECT_EQ(user.NickName, Sjis("はな"));
  EXPECT_EQ(user.LoginPassword, Sjis(" pass　word "));  // every character counts
  EXPECT_EQ(user.Sex, 2);
  // Choices are stored as list positions, not as the year itself.
  EXPECT_EQ(user.BirthYear, 92);
  EXPECT_EQ(user.Job, 12);
  EXPECT_EQ(user.ToDouHuKen, 13);
  // With no mobile account, MobileDomain is -1; once account and domain are set, it becomes 1 for
  // docomo.ne.jp.
  EXPECT_EQ(user.MobileDomain, -1);
  // Rebuilding the form from the stored profile gives back the same choices.
  EXPECT_EQ(FormFromProfile(user).choices, form.choices);

  form.texts[kMobileAccount] = "hana";
  form.texts[kMobileDomain] = "docomo.ne.jp";
  StoreForm(form, &user);
  EXPECT_EQ(user.MobileDomain, 1);
  EXPECT_EQ(user.MobileMailDomain, "docomo.ne.jp");
  EXPECT_EQ(EmptyForm().choices[kChoiceBirthYear], kBirthYearSeparator);
}

TEST(UserProfileFormTest, AnAddressSharedByTwoProfilesIsOfferedOnce) {
  CData data;
  CFormInputEng::ReadData(&data);
  CMainData main;
  const char* cities[] = {"千代田区", "港区", "千代田区"};
  for (int slot = 0; slot < 3; ++slot) {
    // All three slots start from one complete address; slots 0 and 2 keep the same city, while
    // slot 1 differs below.
    StoreForm(CompleteForm(), &main.User[slot]);
    main.User[slot].ShiKuGun = Sjis(cities[slot]);
    CRegRead::GetPrivateData(&main, static_cast<int8_t>(slot), &data);
  }
  main.User[1].Building = Sjis("桜ビル");
  main.User[1].ToDouHuKen = 27;
  CRegRead::GetPrivateData(&main, 1, &data);
  main.UserNumber = 2;

  const std::vector<AddressChoice> choices = AddressChoices(main);
  // Slot 2 repeats slot 0's address, so it isn't offered, and the first slot that has an address
  // is the one kept.
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].slot, 0);
  // The derived address ends in the space that comes before a building.
  EXPECT_EQ(choices[0].label, "〒100-0001　東京都千代田区千代田1-1　");
  EXPECT_EQ(choices[1].slot, 1);

  UserForm form = EmptyForm();
  // Only the address parts are copied: postal code, city, building and prefecture, while the name
  // stays empty.
  TakeAddress(main.User[1], &form);
  EXPECT_EQ(form.texts[10], "100");
  EXPECT_EQ(form.texts[12], Sjis("港区"));
  EXPECT_EQ(form.texts[kBuilding], Sjis("桜ビル"));
  EXPECT_EQ(form.choices[kChoiceToDouHuKen], 27);
  EXPECT_TRUE(form.texts[kSeiKanji].empty());
}

}  // namespace
}  // namespace kakikomi::app
