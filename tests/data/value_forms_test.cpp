// Which profile value, in which form, a typed text is: the answer a
// correction is remembered by.
#include "engine/data/value_forms.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/sjis_text.h"
#include "tests/data/example_profile.h"

namespace kakikomi {
namespace {

// The fixture fixes the date so the age form has one answer, adds address readings to the example
// profile, and lists every form its values take.
class ValueFormsTest : public ::testing::Test {
 protected:
  FakeClock clock_{{2026, 12, 10}};
  ScopedClock scoped_{&clock_};
  // Members are initialised in declaration order, so the clock is in place before forms_ is built
  // from data_.
  std::unique_ptr<CData> data_ = WithReadings(data_testing::ExampleProfileData());
  std::vector<ValueForm> forms_ = ProfileValueForms(*data_);

  // The address's readings, as the postal code table gives them.
  static std::unique_ptr<CData> WithReadings(std::unique_ptr<CData> data) {
    // The readings are set here so that the reading-hiragana and reading-katakana forms have
    // values to match.
    data->ToDouHuKenKana = Sjis("トウキョウト");
    data->ShiKuGunKana = Sjis("チヨダク");
    data->ChouSonKana = Sjis("チヨダ");
    return data;
  }
};

TEST_F(ValueFormsTest, TypedValueIsTheItemInItsForm) {
  struct Case {
    const char* typed;
    const char* item;
    const char* format;
  };
  // Each case names the items the typed text joins, separated by +, and the form. For example,
  // "1000001" joins ZipUpper and ZipLower plainly, and "36" is the age reckoned from the whole
  // birth date.
  const Case cases[] = {
      {"ヤマダ", "SeiKana", "katakana"},
      {"1000001", "ZipUpper+ZipLower", "plain"},
      {"03", "Tel1", "text"},
      {"やまだ　はなこ", "SeiKana+MeiKana", "hiragana-space"},
      {"山田 花子", "SeiKanji+MeiKanji", "kanji-halfspace"},
      {"Yamada", "SeiRomaji", "romaji-capitalised"},
      {"HANAKO YAMADA", "MeiRomaji+SeiRomaji", "romaji-givenfirst"},
      {"１００－０００１", "ZipUpper+ZipLower", "hyphen-fullwidth"},
      {"  hanako@example.jp ", "MailAccount+MailDomain", "address"},
      {"090-1234-5678", "Mobile1+Mobile2+Mobile3", "hyphen"},
      {"東京都", "ToDouHuKen", "text"},
      {"千代田区千代田1-1", "ShiKuGun+ChouSon+BanChi", "joined"},
      {"ちよだく", "ShiKuGun", "reading-hiragana"},
      {"トウキョウトチヨダクチヨダ", "ToDouHuKen+ShiKuGun+ChouSon", "reading-katakana"},
      {"1990年4月9日", "BirthYear+BirthMonth+BirthDay", "kanji"},
      {"04", "BirthMonth", "two-digit"},
      {"平成2", "BirthYear", "era"},
      {"36", "BirthYear+BirthMonth+BirthDay", "age"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const ValueForm* match = MatchValueForm(forms_, Sjis(c.typed));
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->form, (ItemForm{c.item, c.format}));
  }
}

TEST_F(ValueFormsTest, TextThatIsNoProfileValueMatchesNothing) {
  // Near misses: another name, another code, an empty text, a lone full-width space, a cut-off
  // name, and the mail address with another domain.
  for (const char* typed : {"ヤマモト", "100-0002", "", "　", "山田花", "hanako@example.com"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(MatchValueForm(forms_, Sjis(typed)), nullptr);
  }
}

// 1234 is the second part of both the home and the mobile number: the box
// before it decides.
TEST_F(ValueFormsTest, TheBoxBeforeDecidesBetweenEqualValues) {
  // With no box before it, the home number wins; a box named "mobile" picks the mobile number, and
  // an unrelated box falls back to the home number.
  EXPECT_EQ(MatchValueForm(forms_, "1234")->form.item, "Tel2");
  EXPECT_EQ(MatchValueForm(forms_, "1234", "mobile")->form.item, "Mobile2");
  EXPECT_EQ(MatchValueForm(forms_, "1234", "zip")->form.item, "Tel2");
}

TEST_F(ValueFormsTest, EveryFormWritesBackTheValueItWasFoundBy) {
  for (const ValueForm& f : forms_) {
    SCOPED_TRACE(f.form.item + " " + f.form.format);
    // Round trip: ValueOfForm gives each form's own value back, and matching that value finds a
    // form with the same value, which need not be this one.
    EXPECT_EQ(ValueOfForm(forms_, f.form), f.value);
    EXPECT_EQ(MatchValueForm(forms_, f.value)->value, f.value);
  }
  // An unknown format writes nothing, as do items the profile leaves empty.
  EXPECT_EQ(ValueOfForm(forms_, {"SeiKana", "klingon"}), "");
  // The profile has no building and no fax: nothing to write.
  EXPECT_EQ(ValueOfForm(forms_, {"Building", "text"}), "");
  EXPECT_EQ(ValueOfForm(forms_, {"Fax1+Fax2+Fax3", "hyphen"}), "");
}

TEST_F(ValueFormsTest, ThePasswordIsNeverAForm) {
  // The password neither matches a typed text nor appears as an item of any form.
  EXPECT_EQ(MatchValueForm(forms_, "Sakura-2024"), nullptr);
  for (const ValueForm& f : forms_) EXPECT_EQ(f.form.item.find("Password"), std::string::npos);
}

}  // namespace
}  // namespace kakikomi
