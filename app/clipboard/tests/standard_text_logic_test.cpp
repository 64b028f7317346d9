/*
 * Tests StandardTextLogic without any widgets. Group 1 is named 挨拶 and holds two texts. Stored(1)
 * gives a group's boxes as values, and Apply and SwitchGroup are fed edited copies. Questions are
 * answered by a scripted function that also counts them. The tests check which questions come in
 * which order, what is stored, the change flag, and the byte cuts made when storing.
 */
#include "app/clipboard/standard_text_logic.h"

#include <gtest/gtest.h>

#include "engine/base/sjis_text.h"

namespace kakikomi::app {
namespace {

class StandardTextLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Restores group 1 and its first two texts. The loop test calls it again for each case, but it
    // does not reset ClipBoardChanged or `asked_`.
    main_.ClipBoardNum = 1;
    main_.ClipBoardName[0] = Sjis("挨拶");
    main_.ClipBoardText[0][0] = Sjis("こんにちは");
    main_.ClipBoardText[0][1] = "hello";
  }
  // Answers each question from `answers` in turn and counts them.
  std::function<bool()> Answers(std::vector<bool> answers) {
    // at() throws std::out_of_range once more questions come than were scripted, so an unexpected
    // question fails the test.
    return [this, answers] { return answers.at(asked_++); };
  }

  CMainData main_;
  StandardTextLogic logic_{&main_};
  size_t asked_ = 0;
};

TEST_F(StandardTextLogicTest, ApplyStoresTheBoxesAndAnEmptyNameBecomesTheDefault) {
  // Stored(1) copies group 1's boxes. With ClipBoardNum then set to 4, Apply writes them into
  // group 4 (index 3), untouched texts included.
  GroupTexts boxes = logic_.Stored(1);
  main_.ClipBoardNum = 4;
  boxes.name.clear();
  boxes.texts[5] = Sjis("応募します");
  logic_.Apply(boxes);
  EXPECT_EQ(main_.ClipBoardName[3], Sjis("未定義 No.4"));
  EXPECT_EQ(main_.ClipBoardText[3][5], Sjis("応募します"));
  EXPECT_EQ(main_.ClipBoardText[3][0], Sjis("こんにちは"));
  EXPECT_EQ(main_.ClipBoardChanged, 1);
  EXPECT_EQ(main_.ClipBoardName[0], Sjis("挨拶")) << "other groups untouched";
}

TEST_F(StandardTextLogicTest, LeavingAGroupAsksPerChangedTextThenForTheName) {
  // `asked` is the expected number of questions, and `stored` says whether group 1 should end up
  // as the boxes.
  struct Case {
    const char* what;
    bool change_text1, change_text2, change_name;
    std::vector<bool> answers;
    size_t asked;
    bool stored;
  } cases[] = {
      {"nothing changed", false, false, false, {}, 0, false},
      {"two texts and the name, all no", true, true, true, {false, false, false}, 3, false},
      {"two texts, no then yes", true, true, false, {false, true}, 2, true},
      {"a yes ends the questions", true, true, true, {true}, 1, true},
      {"only the name, yes", false, false, true, {true}, 1, true},
  };
  for (const Case& c : cases) {
    // ClipBoardChanged and `asked_` are reset here because SetUp leaves them.
    SetUp();
    main_.ClipBoardChanged = 0;
    asked_ = 0;
    GroupTexts boxes = logic_.Stored(1);
    if (c.change_text1) boxes.texts[0] = "one";
    if (c.change_text2) boxes.texts[17] = "two";
    if (c.change_name) boxes.name = "name";
    // Snapshot of group 1 before switching, to compare against when the answers store nothing.
    const GroupTexts before = logic_.Stored(1);
    // SwitchGroup returns true when it moves to another group, whatever the answers.
    EXPECT_TRUE(logic_.SwitchGroup(2, boxes, Answers(c.answers))) << c.what;
    EXPECT_EQ(asked_, c.asked) << c.what;
    EXPECT_EQ(logic_.Stored(1), c.stored ? boxes : before) << c.what;
    // A confirmed save is written at exit like "適用".
    EXPECT_EQ(main_.ClipBoardChanged, c.stored ? 1 : 0) << c.what;
    EXPECT_EQ(logic_.Group(), 2) << c.what;
    main_.ClipBoardNum = 1;
  }
}

// Choosing the group already shown returns false, asks nothing and stores nothing.
TEST_F(StandardTextLogicTest, ChoosingTheShownGroupAsksNothing) {
  GroupTexts boxes = logic_.Stored(1);
  boxes.texts[0] = "changed";
  EXPECT_FALSE(logic_.SwitchGroup(1, boxes, Answers({})));
  EXPECT_EQ(asked_, 0u);
  EXPECT_EQ(main_.ClipBoardText[0][0], Sjis("こんにちは"));
}

TEST_F(StandardTextLogicTest, StoredTextsKeepToTheByteLimitsWithoutSplittingCharacters) {
  GroupTexts boxes;
  for (int i = 0; i < 20; ++i) boxes.name += Sjis("あ");
  boxes.name += "x";
  // Exactly 300 single-byte characters fill the text limit and are kept whole.
  boxes.texts[0] = std::string(300, 'a');
  boxes.texts[1] = "a";
  for (int i = 0; i < 150; ++i) boxes.texts[1] += Sjis("あ");
  logic_.Apply(boxes);
  EXPECT_EQ(main_.ClipBoardName[0].size(), 40u);  // 20 double-byte characters, the x cut
  EXPECT_EQ(main_.ClipBoardText[0][0].size(), 300u);
  EXPECT_EQ(main_.ClipBoardText[0][1].size(), 299u) << "the 150th あ would end past 300";
}

}  // namespace
}  // namespace kakikomi::app
