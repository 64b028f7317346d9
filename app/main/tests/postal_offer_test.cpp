// What the profile dialog offers from the postal code table, without a
// screen: the offer for a code, taken or turned down, and the warning for an
// address that does not agree with its postal code.
#include "app/main/postal_offer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "tests/data/postal_fixture.h"

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;

// Form text indices for the postal code halves, the city and the town.
enum : int { kZipUpper = 10, kZipLower = 11, kShiKuGun = 12, kChouSon = 13 };
// Prefecture choice numbers as the form stores them: 13 is shown as 東京都 and 23 as 愛知県.
constexpr int kTokyo = 13, kAichi = 23;

class PostalOfferTest : public ::testing::Test {
 protected:
  PostalOfferTest() {
    CFormInputEng::ReadData(&dictionary_);
    std::ofstream(path_, std::ios::binary) << postal_testing::FixtureTable();
  }
  ~PostalOfferTest() override { fs::remove(path_); }

  // Prefecture 0 and empty texts stand for boxes the user has not filled. City and town are stored
  // as Shift JIS, as the form holds them.
  static UserForm Form(const char* upper, const char* lower, int prefecture = 0,
                       const char* city = "", const char* town = "") {
    UserForm form = EmptyForm();
    form.texts[kZipUpper] = upper;
    form.texts[kZipLower] = lower;
    form.choices[kChoiceToDouHuKen] = prefecture;
    form.texts[kShiKuGun] = Sjis(city);
    form.texts[kChouSon] = Sjis(town);
    return form;
  }
  // Renders the choice number with the UTF-8 city and town, e.g. "13 千代田区 千代田".
  static std::string Address(const UserForm& form) {
    return std::to_string(form.choices[kChoiceToDouHuKen]) + " " +
           SjisToUtf8(form.texts[kShiKuGun] + " " + form.texts[kChouSon]);
  }

  // The process id in the file name keeps parallel test runs from sharing one table file. The
  // destructor removes the file.
  const std::string path_ =
      (fs::temp_directory_path() / ("postal-offer-" + std::to_string(getpid()) + ".dat")).string();
  CData dictionary_;
  PostalTable table_{path_};
};

// "100" plus "000" is one digit short and offers nothing. "0001" gives a single caption, which
// Accept(0) copies into the form.
TEST_F(PostalOfferTest, OneTownOfferedAndTaken) {
  PostalOffer offer(table_, dictionary_);
  UserForm form = Form("100", "000");
  offer.CodeEntered(form);
  EXPECT_FALSE(offer.Offering());  // six digits are no code yet

  form = Form("100", "0001");
  offer.CodeEntered(form);
  ASSERT_TRUE(offer.Offering());
  EXPECT_EQ(offer.Captions(), std::vector<std::string>{"東京都 千代田区 千代田"});
  ASSERT_TRUE(offer.Accept(0, &form));
  EXPECT_EQ(Address(form), "13 千代田区 千代田");
  EXPECT_FALSE(offer.Offering());
  EXPECT_EQ(offer.Warning(form), "");
  // Once the form agrees, entering the code again offers nothing.
  offer.CodeEntered(form);
  EXPECT_FALSE(offer.Offering());
}

TEST_F(PostalOfferTest, SeveralTownsTheUserChooses) {
  PostalOffer offer(table_, dictionary_);
  UserForm form = Form("452", "0961", 0, "", "");
  offer.CodeEntered(form);
  EXPECT_EQ(offer.Captions(),
            (std::vector<std::string>{"愛知県 清須市 春日夢の森", "愛知県 清須市 春日八幡",
                                      "愛知県 清須市 春日宮重町"}));
  // Index 3 is past the three captions, so nothing is taken. Index 1 takes the second town.
  EXPECT_FALSE(offer.Accept(3, &form));
  ASSERT_TRUE(offer.Accept(1, &form));
  EXPECT_EQ(Address(form), "23 清須市 春日八幡");
}

TEST_F(PostalOfferTest, DeclinedOrWithoutATownTheBoxesKeepWhatTheyHold) {
  PostalOffer offer(table_, dictionary_);
  UserForm form = Form("100", "0001", kAichi, "名古屋市", "栄");
  offer.CodeEntered(form);
  ASSERT_TRUE(offer.Offering());
  offer.Decline();
  EXPECT_FALSE(offer.Offering());
  // After Decline, nothing can be accepted, and the Aichi address stays beside the Tokyo code.
  EXPECT_FALSE(offer.Accept(0, &form));
  EXPECT_EQ(Address(form), "23 名古屋市 栄");

  // The table names no town for this code: the user's town stays.
  form = Form("100", "0000", 0, "", "丸の内");
  // For 100-0000, accepting fills the prefecture and the city but keeps the typed town 丸の内.
  offer.CodeEntered(form);
  ASSERT_TRUE(offer.Accept(0, &form));
  EXPECT_EQ(Address(form), "13 千代田区 丸の内");
}

TEST_F(PostalOfferTest, WarnsWhereTheAddressDoesNotAgreeWithItsCode) {
  PostalOffer offer(table_, dictionary_);
  const struct {
    const char* what;
    UserForm form;
    const char* warning;
  } cases[] = {
      {"agrees", Form("100", "0001", kTokyo, "千代田区", "千代田"), ""},
      {"the town goes on", Form("100", "0001", kTokyo, "千代田区", "千代田一丁目"), ""},
      {"nothing entered yet", Form("100", "0001"), ""},
      {"code incomplete", Form("100", "01", kTokyo, "港区", "芝"), ""},
      {"another city", Form("100", "0001", kTokyo, "港区", "芝"),
       "住所が〒100-0001 の住所（東京都 千代田区 千代田）と合いません。"},
      {"another town of several", Form("452", "0961", kAichi, "清須市", "西枇杷島町"),
       "住所が〒452-0961 の住所（愛知県 清須市 など）と合いません。"},
      {"no such code", Form("100", "0002", kTokyo, "千代田区", "千代田"),
       "〒100-0002 は郵便番号の一覧にありません。番号をお確かめください。"},
  };
  // No warning is given when the address agrees, when the town extends the table's town, when
  // nothing is entered, or when the code is incomplete. A mismatch names the table's address,
  // ending in など when the code has several towns. An unknown code gets its own message.
  for (const auto& c : cases) EXPECT_EQ(offer.Warning(c.form), c.warning) << c.what;
}

TEST_F(PostalOfferTest, WithoutATableNothingIsOfferedOrWarned) {
  // With the table file absent, nothing is offered or warned, and a line containing "is missing"
  // goes to stderr.
  const PostalTable missing((fs::temp_directory_path() / "no-such-postal-table.dat").string());
  PostalOffer offer(missing, dictionary_);
  testing::internal::CaptureStderr();
  const UserForm form = Form("100", "0001", kTokyo, "港区", "芝");
  offer.CodeEntered(form);
  EXPECT_FALSE(offer.Offering());
  EXPECT_EQ(offer.Warning(form), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is missing"), std::string::npos);
}

}  // namespace
}  // namespace kakikomi::app
