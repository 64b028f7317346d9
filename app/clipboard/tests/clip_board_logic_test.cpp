/*
 * Tests the palette's logic without widgets: the profile items built from a derived CMainData, the
 * group pages and page names, caption cutting with a measure that counts bytes, and ClickPaste's
 * states through deliver, click and cancel.
 */
#include "app/clipboard/clip_board_logic.h"

#include <gtest/gtest.h>

#include "app/clipboard/click_paste.h"
#include "app/clipboard/tests/clip_test_profile.h"
#include "engine/base/sjis_text.h"

namespace kakikomi::app {
namespace {

using testing::ProfileMain;

// nth is post-decremented on each match, so 0 returns the first match and 2 returns the third.
const ClipItem* Find(const std::vector<ClipItem>& items, const char* label, int nth = 0) {
  for (const ClipItem& item : items)
    if (item.label == label && nth-- == 0) return &item;
  return nullptr;
}

TEST(ProfileItems, ShowTheSelectedProfilesDerivedValuesRowByRow) {
  const CMainData main = ProfileMain(true, true, true);
  const std::vector<ClipItem> items = ProfileItems(main);
  // 50 items spread over rows 1 to 18.
  ASSERT_EQ(items.size(), 50u);
  EXPECT_EQ(items.front().row, 1);
  EXPECT_EQ(items.back().row, 18);
  struct Case {
    const char* label;
    int nth;
    std::string value;
  } cases[] = {
      {"【メールアドレス】", 0, "hanako@example.jp"},
      {"【名前】", 0, Sjis("山田　花子")},
      {"【名前(名)】", 0, Sjis("花子")},
      {"【フリガナ(姓)】", 0, Sjis("ヤマダ")},
      {"【郵便番号】3桁", 0, "100"},
      {"【郵便番号】", 1, "100-0001"},
      {"【都道府県】", 0, Sjis("東京都")},
      {"【電話番号】", 3, "03-1234-5678"},
      {"【ＦＡＸ】", 4, "5679"},
  };
  for (const Case& c : cases) {
    const ClipItem* item = Find(items, c.label, c.nth);
    ASSERT_NE(item, nullptr) << c.label;
    EXPECT_EQ(item->value, c.value) << c.label << " #" << c.nth;
  }
  // The tooltip is the label, a line break and the value, given in UTF-8 although the value is
  // stored in CP932.
  EXPECT_EQ(ToolTipText(*Find(items, "【名前】")), "【名前】\n山田　花子");
}

TEST(ProfileItems, MissingFaxMobileAndBuildingHideTheirButtons) {
  struct Case {
    bool fax, mobile, building;
    int hidden;
  } cases[] = {
      {true, true, true, 3},   // no mobile mail in any case
      {false, true, true, 8},  // + five fax buttons
      {true, false, true, 8},  // + five mobile-phone buttons
      {true, true, false, 4},  // + the building
      {false, false, false, 14},
  };
  for (const Case& c : cases) {
    const std::vector<ClipItem> items = ProfileItems(ProfileMain(c.fax, c.mobile, c.building));
    int hidden = 0;
    // Counts every item that is marked not visible.
    for (const ClipItem& item : items) hidden += item.visible ? 0 : 1;
    EXPECT_EQ(hidden, c.hidden) << c.fax << c.mobile << c.building;
    EXPECT_EQ(Find(items, "【携帯番号】")->visible, c.mobile);
    EXPECT_EQ(Find(items, "【ＦＡＸ】", 2)->visible, c.fax);
  }
}

TEST(ProfileItems, WithoutAProfileEveryValueIsEmpty) {
  CMainData main = ProfileMain(true, true, true);
  // -1 selects no profile, so every value comes out empty.
  main.UserNumber = -1;
  for (const ClipItem& item : ProfileItems(main)) EXPECT_TRUE(item.value.empty()) << item.label;
}

TEST(GroupItems, AGroupPageOffersItsTextsWhole) {
  CMainData main;
  main.ClipBoardText[2][0] = Sjis("いつも楽しく拝見しています。");
  main.ClipBoardText[2][17] = "last";
  // Group 3 is held at index 2.
  const std::vector<ClipItem> items = GroupItems(main, 3);
  ASSERT_EQ(items.size(), 18u);
  EXPECT_EQ(items[0].value, main.ClipBoardText[2][0]);
  EXPECT_EQ(ToolTipText(items[0]), "いつも楽しく拝見しています。");
  EXPECT_EQ(items[17].value, "last");
  EXPECT_TRUE(items[1].value.empty());
  // There are only six groups, so group 7 gives no items.
  EXPECT_TRUE(GroupItems(main, 7).empty());
  EXPECT_EQ(PageNames(main).size(), 7u);
  // Index 3 is group 3 because index 0 is the profile page; an unnamed group gets its default
  // name.
  EXPECT_EQ(PageNames(main)[3], "未定義 No.3");
}

// Widths: one unit per byte, so a double-byte character (and the ellipsis)
// is two units wide.
TEST(CutCaption, KeepsWholeCharactersAndEndsACutOneWithAnEllipsis) {
  // Each Sjis character is 2 bytes, so it measures 2, and so does the ellipsis.
  const auto measure = [](std::string_view text) { return static_cast<int>(text.size()); };
  struct Case {
    const char* text;
    int width, padding;
    const char* caption;
  } cases[] = {
      {"abc", 5, 2, "abc"},                     // fits exactly: whole
      {"hanako@example.jp", 10, 2, "hanako…"},  // 6 + 2 <= 8
      {"あいうえお", 9, 3, "あい…"},            // 4 + 2 <= 6
      {"aあいう", 8, 2, "aあ…"},                // 3 + 2 <= 6, い would make 7
      {"aあいう", 6, 2, "a…"},                  // never half a character
      {"あいう", 2, 4, "…"},                    // no room at all
      {"", 10, 4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SjisToUtf8(CutCaption(Sjis(c.text), c.width, c.padding, measure)), c.caption)
        << c.text << " in " << c.width;
}

TEST(ClickPaste, AClickPastesOnceAndACancelPastesNothing) {
  CMainData main;
  ClickPaste paste(&main);
  // An empty text puts nothing on the clipboard and leaves nothing waiting.
  EXPECT_FALSE(paste.Deliver("", true).put_on_clipboard);  // an empty text does nothing
  EXPECT_FALSE(paste.Pending());

  Delivery first = paste.Deliver("abc", true);
  EXPECT_TRUE(first.put_on_clipboard && first.show_tag && first.set_tag_text);
  EXPECT_TRUE(paste.TagFollows());
  // A second button while the first waits: new text, the tag is up already.
  Delivery second = paste.Deliver("xyz", true);
  EXPECT_TRUE(second.put_on_clipboard && second.set_tag_text);
  EXPECT_FALSE(second.show_tag);
  EXPECT_EQ(main.ClipText, "xyz");

  // The click pastes and clears both the waiting state and ClipText.
  EXPECT_TRUE(paste.Clicked());
  EXPECT_FALSE(paste.Pending());
  EXPECT_TRUE(main.ClipText.empty());
  EXPECT_FALSE(paste.Clicked()) << "a further click pastes nothing";

  paste.Deliver("abc", true);
  paste.Cancelled();
  EXPECT_FALSE(paste.Clicked());
  EXPECT_FALSE(paste.TagFollows());

  // Drag and drop: the clipboard only, nothing waits.
  Delivery drag = paste.Deliver("abc", false);
  EXPECT_TRUE(drag.put_on_clipboard);
  EXPECT_FALSE(drag.show_tag || drag.set_tag_text || paste.Pending());
}

}  // namespace
}  // namespace kakikomi::app
