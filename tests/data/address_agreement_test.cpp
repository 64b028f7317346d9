// Which readings a profile's address may take from the postal code table:
// only what agrees with the table's address for its own postal code.
#include "engine/data/address_agreement.h"

#include <gtest/gtest.h>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "tests/data/postal_fixture.h"

namespace kakikomi {
namespace {

std::vector<PostalAddress> Candidates(const std::string& code) {
  std::vector<PostalAddress> found;
  for (const PostalRow& row : postal_testing::FixtureRows())
    if (row.code == code)
      found.push_back({row.prefecture, row.city, row.town, row.prefecture_reading, row.city_reading,
                       row.town_reading});
  return found;
}

TEST(AddressAgreementTest, ReadingsOnlyWhereTheAddressAgrees) {
  const struct {
    const char* what;
    const char *code, *prefecture, *city, *town;
    PostalAgreement level;
    const char* readings;  // prefecture|city|town, as the table writes them
  } cases[] = {
      {"all agree", "1000001", "東京都", "千代田区", "千代田", PostalAgreement::kTown,
       "ﾄｳｷｮｳﾄ|ﾁﾖﾀﾞｸ|ﾁﾖﾀﾞ"},
      {"spaces are no difference", "1000001", "東京都", "千代田 区", "千代田　",
       PostalAgreement::kTown, "ﾄｳｷｮｳﾄ|ﾁﾖﾀﾞｸ|ﾁﾖﾀﾞ"},
      {"ヶ for ケ", "5031266", "岐阜県", "養老郡養老町", "京ヶ脇", PostalAgreement::kTown,
       "ｷﾞﾌｹﾝ|ﾖｳﾛｳｸﾞﾝﾖｳﾛｳﾁｮｳ|ｷｮｳｶﾞﾜｷ"},
      {"one of several towns", "4520961", "愛知県", "清須市", "春日八幡", PostalAgreement::kTown,
       "ｱｲﾁｹﾝ|ｷﾖｽｼ|ﾊﾙﾋﾊﾁﾏﾝ"},
      {"digits of either width", "0240341", "岩手県", "和賀郡西和賀町", "杉名畑44地割",
       PostalAgreement::kTown, "ｲﾜﾃｹﾝ|ﾜｶﾞｸﾞﾝﾆｼﾜｶﾞﾏﾁ|ｽｷﾞﾅﾊﾀ44ﾁﾜﾘ"},
      {"the town goes on past the table's", "1000001", "東京都", "千代田区", "千代田一丁目",
       PostalAgreement::kTownStart, "ﾄｳｷｮｳﾄ|ﾁﾖﾀﾞｸ|"},
      {"the table names no town", "1000000", "東京都", "千代田区", "丸の内",
       PostalAgreement::kTownStart, "ﾄｳｷｮｳﾄ|ﾁﾖﾀﾞｸ|"},
      {"another town of the city", "4520961", "愛知県", "清須市", "西枇杷島町",
       PostalAgreement::kCity, "ｱｲﾁｹﾝ|ｷﾖｽｼ|"},
      {"the second prefecture of a code", "4980000", "三重県", "桑名郡木曽岬町", "源緑輪中",
       PostalAgreement::kTownStart, "ﾐｴｹﾝ|ｸﾜﾅｸﾞﾝｷｿｻｷﾁｮｳ|"},
      {"another city", "1000001", "東京都", "港区", "千代田", PostalAgreement::kDiffers, "||"},
      {"another prefecture", "1000001", "大阪府", "千代田区", "千代田", PostalAgreement::kDiffers,
       "||"},
      {"a code the table lacks", "1000002", "東京都", "千代田区", "千代田",
       PostalAgreement::kUnknownCode, "||"},
  };
  for (const auto& c : cases) {
    const AddressAgreement agreement =
        CompareWithTable(Candidates(c.code), Sjis(c.prefecture), Sjis(c.city), Sjis(c.town));
    EXPECT_EQ(agreement.level, c.level) << c.what;
    const AddressReadings r = ReadingsOf(agreement);
    EXPECT_EQ(SjisToUtf8(r.ToDouHuKenKana + "|" + r.ShiKuGunKana + "|" + r.ChouSonKana), c.readings)
        << c.what;
  }
}

}  // namespace
}  // namespace kakikomi
