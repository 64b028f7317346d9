/*
 * Checks the helpers that find text CP932 cannot store. UnstorableCharacters lists the characters
 * a UTF-8 text has no CP932 form for, each once and in order of first appearance.
 * FirstUndefinedBytes names, in hex, the first byte sequence of CP932 text that is no defined
 * character. UnstorableMessage builds the user's message from a field name and such characters.
 * Each case carries a name that is printed when its expectation fails.
 */
#include "engine/base/unstorable_text.h"

#include <gtest/gtest.h>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

using Characters = std::vector<std::string>;

TEST(UnstorableCharacters, NamesWhatCp932LacksAndNothingElse) {
  struct Case {
    const char* name;
    const char* text;
    Characters expected;
  };
  // A malformed byte is reported as U+FFFD ("\xEF\xBF\xBD"), not as the raw byte, and an emoji
  // seen twice is listed once.
  const Case cases[] = {
      {"family name with tsuchiyoshi", "𠮷田", {"𠮷"}},
      {"emoji, each once", "楽しみ😀です😀🎉", {"😀", "🎉"}},
      {"accented Latin", "café", {"é"}},
      {"private use area", "\xEE\x80\x80", {"\xEE\x80\x80"}},
      {"no-break space",
       "a\xC2\xA0"
       "b",
       {"\xC2\xA0"}},
      {"malformed bytes",
       "a\xFF"
       "b",
       {"\xEF\xBF\xBD"}},
      // CP932 has these, including the NEC and IBM rows Windows added.
      {"kana, kanji, full-width", "やまだ花子ＡＢＣ１２３", {}},
      {"circled digits and 髙 and 﨑", "①髙﨑", {}},
      {"wave dash kept as the tilde Windows has", "〜", {}},
      {"a question mark is a character", "本当?", {}},
      {"half-width katakana", "ｱｲｳ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(UnstorableCharacters(c.text), c.expected) << c.name;
}

TEST(FirstUndefinedBytes, NamesTheFirstByteSequenceThatIsNoCharacter) {
  struct Case {
    const char* name;
    std::string sjis;
    const char* expected;
  };
  // Bytes are named as 0x and two uppercase hex digits, joined by spaces. A lead byte at the end
  // is named alone, and when several sequences are bad, only the first is named: "\x80\x85\x40"
  // gives "0x80".
  const Case cases[] = {
      {"defined text", Sjis("山田ｱ?①"), ""},
      {"undefined row", Sjis("山") + "\x85\x40", "0x85 0x40"},
      {"user-defined character (gaiji)", "\xF0\x40" + Sjis("田"), "0xF0 0x40"},
      {"bad trail byte", "\x81\x0A", "0x81 0x0A"},
      {"lead byte at the end", Sjis("田") + "\x88", "0x88"},
      {"undefined single byte", "a\xA0", "0xA0"},
      {"only the first is named", "\x80\x85\x40", "0x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstUndefinedBytes(c.sjis), c.expected) << c.name;
}

TEST(UnstorableMessage, NamesTheFieldEachCharacterAndWhy) {
  // The first line quotes the field in ” marks and lists each character in 「」 with its U+ code
  // point, joined by 、; a later line names the encoding.
  const std::string message = UnstorableMessage("お名前(漢字)", {"𠮷", "😀"});
  EXPECT_EQ(message.substr(0, message.find('\n')),
            "”お名前(漢字)” の「𠮷」(U+20BB7)、「😀」(U+1F600) は保存できない文字です。");
  EXPECT_NE(message.find("シフトJIS (CP932)"), std::string::npos) << message;
}

}  // namespace
}  // namespace kakikomi
