/*
 * Tests FillName, which fills a name box from the profile and, when the page shows a pair, also
 * the text box after it, and reports the pair to the dispatcher through SkipCount and the text
 * match cursor. Each case builds a two-control page with the TextTableTest helpers, sets the pass
 * and the labels, then checks what landed in boxes 0 and 1. The romaji tests show how lower-case
 * examples near the box switch the output to capitalised initials. RomajiCapitalize and
 * ContainsVowel are checked on their own.
 */
#include "engine/text/name_fields.h"

#include <gtest/gtest.h>

#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

// Adds nothing: the page, profile and helpers all come from TextTableTest.
class NameFieldsTest : public TextTableTest {};

TEST_F(NameFieldsTest, PairsAndSingleBoxes) {
  struct Case {
    const char* what;
    const char* layout;
    // Copied into PassNumber; in pass 1 the label is the control's name, as in the "sei" and
    // "name" cases.
    int pass;
    int variant;
    const char* label;    // the entry label of the first box
    const char* between;  // the page text between the two boxes
    const char* tag0;
    const char* tag1;
    const char* first;
    const char* second;  // empty: the second box is left for the classifier
  };
  const Case cases[] = {
      {"family then given name", "tt", 0, kNameKanji, "姓", "名", "", "", "山田", "太郎"},
      {"hiragana pair", "tt", 0, kNameHiragana, "せい", "めい", "", "", "やまだ", "たろう"},
      {"katakana pair", "tt", 0, kNameKatakana, "セイ", "メイ", "", "", "ヤマダ", "タロウ"},
      {"romaji given name first", "tt", 0, kNameRomaji, "名", "姓", "", "", "TARO", "YAMADA"},
      {"kanji pair is never turned round", "tt", 0, kNameKanji, "名", "姓", "", "", "山田　太郎",
       ""},
      {"katakana given name first", "tt", 0, kNameKatakanaGivenFirst, "メイ", "セイ", "", "",
       "タロウ", "ヤマダ"},
      {"hiragana given name first", "tt", 0, kNameHiraganaGivenFirst, "名", "姓", "", "", "たろう",
       "やまだ"},
      {"nothing between the boxes", "tt", 0, kNameKanji, "お名前", "", "", "", "山田", "太郎"},
      {"pair named by the tags", "tt", 0, kNameKanji, "お名前", "　", "<INPUT name=sei>",
       "<INPUT name=mei>", "山田", "太郎"},
      {"pass 1 reads the next tag", "tt", 1, kNameKanji, "sei", "", "", "<INPUT name=mei>", "山田",
       "太郎"},
      {"nothing between in pass 1 is no pair", "tt", 1, kNameKanji, "name", "", "",
       "<INPUT name=tel>", "山田　太郎", ""},
      {"one box then a nickname box", "tt", 0, kNameKanji, "お名前", "ニックネーム",
       "<INPUT name=sei>", "<INPUT name=mei>", "山田　太郎", ""},
      {"kanji box then its reading", "tt", 0, kNameKanji, "お名前", "フリガナ",
       "<INPUT name=name1>", "<INPUT name=name2>", "山田　太郎", ""},
      {"a kana box may be followed by kana", "tt", 0, kNameKatakana, "お名前", "フリガナ",
       "<INPUT name=name1>", "<INPUT name=name2>", "ヤマダ", "タロウ"},
      {"next box asks for a company's name", "tt", 0, kNameKanji, "姓", "会社名", "", "",
       "山田　太郎", ""},
      {"a short 氏名 after is the full-name box", "tt", 0, kNameKanji, "姓", "氏名", "", "",
       "山田　太郎", ""},
      {"no text input after the box", "ts", 0, kNameKanji, "姓", "", "", "", "山田　太郎", ""},
      {"the last segment decides", "tt", 0, kNameKanji, "姓", "名§電話番号", "", "", "山田　太郎",
       ""},
  };
  // table_ is shared by all cases, so each iteration sets layout, pass, labels and tags again
  // before filling.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    table_.PassNumber = static_cast<int8_t>(c.pass);
    Labels(c.label, c.between);
    Tags(c.tag0, c.tag1);
    EXPECT_TRUE(FillName(c.variant, S(c.label), 0, table_, data_));
    EXPECT_EQ(Text(0), c.first);
    EXPECT_EQ(Text(1), c.second);
    // Whether a pair is expected comes only from the row: a non-empty second value.
    const bool pair = *c.second != '\0';
    // The dispatcher steps over the second box of a pair.
    EXPECT_EQ(table_.SkipCount, pair ? 1 : 0);
    // Only a pair advances the text cursor, by exactly one box.
    EXPECT_EQ(table_.MatchCursor[kCursorText], pair ? 1 : 0);
  }
}

// Lower-case letters in the label or the text between boxes switch romaji output to capitalised
// initials; a single box then gets an ASCII space, otherwise upper case with an ideographic space.
TEST_F(NameFieldsTest, RomajiTakesCapitalInitialsWhereThePageWritesSmallLetters) {
  struct Case {
    const char* what;
    const char* layout;
    const char* label;
    const char* between;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"pair with an example", "tt", "姓（例：yamada）", "名", "Yamada", "Taro"},
      {"given name first with an example", "tt", "名", "姓 例：taro", "Taro", "Yamada"},
      {"single box, example after it", "tt", "ローマ字", "例：taro§電話", "Yamada Taro", ""},
      {"single box, no small letters near", "tt", "ローマ字", "電話", "YAMADA　TARO", ""},
      {"no text input after the box", "ts", "ローマ字（例：taro）", "", "YAMADA　TARO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    Labels(c.label, c.between);
    // Empty tags keep the input names out of the pairing decision.
    Tags("", "");
    // The return value is not checked here; only the text written is.
    FillName(kNameRomaji, S(c.label), 0, table_, data_);
    EXPECT_EQ(Text(0), c.first);
    EXPECT_EQ(Text(1), c.second);
  }
}

// Each word keeps its first letter and lower-cases the rest, apostrophes and hyphens are dropped
// ("O'NEIL" gives "Oneil"), full-width letters follow the same rule, and empty input stays empty.
TEST_F(NameFieldsTest, RomajiCapitalize) {
  const std::pair<const char*, const char*> cases[] = {
      {"YAMADA", "Yamada"},
      {"O'NEIL", "Oneil"},
      {"MC-DONALD", "Mcdonald"},
      {"Taro", "Taro"},
      {"", ""},
      {"ＹＡＭＡＤＡ", "Ｙａｍａｄａ"},
  };
  // The result is Shift_JIS; U turns it back to UTF-8 so it compares with the literal.
  for (const auto& [in, out] : cases) EXPECT_EQ(U(RomajiCapitalize(S(in))), out) << in;
}

// Either argument can supply the vowel, but only lower-case ones count: "TARO" with a text of no
// Latin letters gives false.
TEST_F(NameFieldsTest, ContainsVowelLooksAtBothTexts) {
  EXPECT_TRUE(ContainsVowel("xyz", "taro"));
  EXPECT_TRUE(ContainsVowel("e", ""));
  EXPECT_FALSE(ContainsVowel("TARO", S("名前")));
  EXPECT_FALSE(ContainsVowel("", ""));
}

}  // namespace
}  // namespace kakikomi::testing_text
