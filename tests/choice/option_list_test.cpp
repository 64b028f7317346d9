#include "engine/choice/option_list.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/sjis_text.h"
#include "tests/choice/choice_test_support.h"

namespace kakikomi {
namespace {

using choice_test::NumberOptions;
using choice_test::SelectTag;

TEST(OptionListTest, ExtractsTheListFromTheTagText) {
  struct Case {
    const char* tag;
    const char* list;  // "" = none
  };
  const Case cases[] = {
      {"<SELECT name=sex list=##%選択してください##%男性##%女性##%>",
       "##%選択してください##%男性##%女性##%"},
      // Spaces of both widths go; the options keep their places.
      {"<SELECT name=p list=##%東京 都##%大阪　府##%>", "##%東京都##%大阪府##%"},
      {"<SELECT name=p list=##%誤動作防止##%a##%>", "##%誤動作防止##%a##%"},
      // A select without options.
      {"<SELECT name=p list=##%>", "##%"},
      {"<SELECT name=p>", ""},
      {"<SELECT name=p list=>", ""},
      // "list=" must stand after the tag's name, the first separator further on.
      {"list=##%a##%>", ""},
      {"<S list=##%a##%>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(SjisToUtf8(ExtractOptionList(Sjis(c.tag))), c.list);
  }
}

TEST(OptionListTest, CountsAndSplitsOptions) {
  EXPECT_EQ(OptionCount(""), -1);
  EXPECT_EQ(OptionCount("##%"), 0);
  EXPECT_EQ(OptionCount(Sjis("##%選択##%男性##%女性##%")), 3);
  const std::string list = ExtractOptionList(SelectTag(NumberOptions(1, 48)));
  EXPECT_EQ(OptionCount(list), 48);
  const auto texts = OptionTexts(Sjis("##%選択##%##%女性##%"));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(SjisToUtf8(texts[0]), "選択");
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(SjisToUtf8(texts[2]), "女性");
}

TEST(OptionListTest, ChoosesTheOptionOfTheFirstOccurrence) {
  struct Case {
    const char* list;
    const char* word;
    int option;  // -1 = nothing recorded
  };
  const Case cases[] = {
      {"##%選択してください##%男性##%女性##%", "女", 2},
      {"##%選択してください##%男性##%女性##%", "男", 1},
      {"##%選択##%男性##%女性##%", "無", -1},
      {"##%選択##%男性##%女性##%", "", -1},
      // A word inside an earlier, longer option picks that option.
      {"##%AB型##%A型##%", "A", 0},
      {"##%1##%2##%12##%", "12", 2},
      // The last option, just before the final separator.
      {"##%a##%b##%c##%", "c", 2},
      // ソ ends in the byte "\"; a search never starts inside a character.
      {"##%ソ##%\\##%", "\\", 1},
      // 連 is 0x98 0x41: its trail byte is no "A".
      {"##%連##%A##%", "A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.word);
    PageElementTable table;
    EXPECT_EQ(MatchAndChoose(4, Sjis(c.list), Sjis(c.word), table), c.option >= 0);
    EXPECT_EQ(table.SelectChoice[4], c.option);
  }
}

TEST(OptionListTest, WholeOptionMatchSkipsOptionsThatOnlyContainTheWord) {
  const std::string list = ExtractOptionList(SelectTag(NumberOptions(1, 64)));
  PageElementTable table;
  ASSERT_TRUE(MatchAndChoose(0, list, "5", table));
  EXPECT_EQ(table.SelectChoice[0], 4);
  ASSERT_TRUE(ChooseWholeOption(0, list, "5", table));
  EXPECT_EQ(table.SelectChoice[0], 4);
  ASSERT_TRUE(MatchAndChoose(0, list, "50", table));
  EXPECT_EQ(table.SelectChoice[0], 49);

  const std::string digits = ExtractOptionList(SelectTag({"--", "15", "25", "5", "51"}));
  ASSERT_TRUE(ChooseWholeOption(1, digits, "5", table));
  EXPECT_EQ(table.SelectChoice[1], 3);
  EXPECT_FALSE(ChooseWholeOption(2, digits, "6", table));
  EXPECT_FALSE(ChooseWholeOption(2, digits, "", table));
  EXPECT_EQ(table.SelectChoice[2], -1);
}

TEST(OptionListTest, APickNeverLandsOutsideTheSelectTable) {
  PageElementTable table;
  const std::string list = Sjis("##%男##%女##%");
  EXPECT_FALSE(MatchAndChoose(-1, list, Sjis("女"), table));
  EXPECT_FALSE(
      MatchAndChoose(static_cast<int>(table.SelectChoice.size()), list, Sjis("女"), table));
}

TEST(OptionListTest, TextEndsNeverSplitACharacter) {
  struct Case {
    const char* text;
    int bytes;
    const char* last;
    const char* first;
  };
  const Case cases[] = {
      {"abcdef", 3, "def", "abc"},
      {"ab", 6, "ab", "ab"},
      {"", 4, "", ""},
      // 生年 is four bytes; three bytes hold only its last or first character.
      {"生年", 3, "年", "生"},
      {"a生年", 4, "生年", "a生"},
      {"x１９", 4, "１９", "x１"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SjisToUtf8(LastBytes(Sjis(c.text), c.bytes)), c.last);
    EXPECT_EQ(SjisToUtf8(FirstBytes(Sjis(c.text), c.bytes)), c.first);
  }
}

}  // namespace
}  // namespace kakikomi
