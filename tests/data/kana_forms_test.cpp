/*
 * Checks two Shift-JIS conversions case by case: WideKatakana widens half-width katakana, joining
 * a voicing mark into its kana where a voiced form exists, and also widens digits and brackets;
 * HiraganaOf turns full-width katakana into hiragana and leaves other text as it was.
 */
#include "engine/data/kana_forms.h"

#include <gtest/gtest.h>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(KanaFormsTest, WideKatakana) {
  const TextCase cases[] = {
      {"ﾄｳｷｮｳﾄ", "トウキョウト"},
      {"ｶﾞｷﾞｸﾞｹﾞｺﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ", "ガギグゲゴパピプペポヴ"},
      {"ｱﾞﾟ", "ア゛゜"},  // no voiced form: the marks stand alone
      {"ｷﾀ29ｼﾞｮｳﾆｼ", "キタ２９ジョウニシ"},
      {"(ｺｳｿｳﾄｳ)1ｶｲ", "（コウソウトウ）１カイ"},
      {"ｯｬｭｮｰｦﾝ", "ッャュョーヲン"},
      {"千代田ﾁﾖﾀﾞ", "千代田チヨダ"},
      {"チヨダ", "チヨダ"},
      {"", ""},
  };
  // The literals are UTF-8: Sjis encodes each one for the call, and SjisToUtf8 decodes the result
  // so it can be compared.
  for (const TextCase& c : cases) EXPECT_EQ(SjisToUtf8(WideKatakana(Sjis(c.input))), c.expected);
}

TEST(KanaFormsTest, HiraganaOf) {
  const TextCase cases[] = {
      {"トウキョウト", "とうきょうと"},
      {"ァィゥェォッャュョヮヰヱヲン", "ぁぃぅぇぉっゃゅょゎゐゑをん"},
      {"ガパ", "がぱ"},
      {"ヴヵヶー", "ヴヵヶー"},  // CP932 has no hiragana for these
      {"キタ２９ジョウニシ1-1", "きた２９じょうにし1-1"},
      {"ﾁﾖﾀﾞ千代田", "ﾁﾖﾀﾞ千代田"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(SjisToUtf8(HiraganaOf(Sjis(c.input))), c.expected);
}

}  // namespace
}  // namespace kakikomi
