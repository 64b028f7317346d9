/*
 * Tests for CStandardTextDlg, driven through its child widgets looked up by object name. The
 * fixture is a main-test home with one stored profile and clipboard group 1 shown. Its host
 * records each question and message and answers questions with `host_.answer`. Each test types
 * into the line edits and switches groups through the "groupList" combo. It then checks both the
 * in-memory CMainData and what survives a write to the stores and a fresh read.
 */
#include "app/clipboard/standard_text_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/clipboard/clip_button.h"
#include "app/main/tests/main_test_home.h"

namespace kakikomi::app {
namespace {

class CStandardTextDlgTest : public testing::MainTestHome {
 protected:
  // Group numbers in ClipBoardNum count from 1, so 1 opens the editor on ClipBoardText[0]. Its
  // first text is preset so that loading into "text1" can be checked.
  void SetUp() override {
    MainTestHome::SetUp();
    StoreProfiles({"山田"});
    Load();
    main_.ClipBoardNum = 1;
    main_.ClipBoardText[0][0] = Sjis("応募します");
  }
  // The editor is shown so that visibility checks and typed keys behave as on screen. The first
  // test expects width 500, so the 600 passed here is not taken as the width.
  std::unique_ptr<CStandardTextDlg> Editor() {
    auto editor = std::make_unique<CStandardTextDlg>(&main_, QPoint(0, 0), 600);
    editor->show();
    return editor;
  }
  // The object name goes into the failure message, so a renamed box is reported by name.
  QLineEdit* Box(QWidget& editor, const char* name) {
    auto* box = editor.findChild<QLineEdit*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
  }
  // The combo counts from 0 and groups from 1. setCurrentIndex does not emit `activated` in Qt, so
  // the signal is emitted by hand to act as a user's choice.
  void ChooseGroup(QWidget& editor, int group) {
    auto* groups = editor.findChild<QComboBox*>("groupList");
    groups->setCurrentIndex(group - 1);
    emit groups->activated(group - 1);
  }
  // What the next start reads back from the stores.
  CMainData SavedAndReadBack() {
    // Writes through CRegWrite and reads into a new CMainData from the same `data_`. Only what
    // reached the stores comes back.
    EXPECT_TRUE(CRegWrite::SetRegData(&main_, &data_));
    CMainData next;
    CRegRead::GetRegData(&next, &data_);
    return next;
  }
};

// Answering yes when leaving group 1 stores its text and gives the cleared name its default. The
// later reject does not take that back.
TEST_F(CStandardTextDlgTest, AYesWhenLeavingAGroupIsSavedEvenAfterCancel) {
  auto editor = Editor();
  EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("クリップボードの編集"));
  EXPECT_EQ(editor->width(), 500);
  EXPECT_EQ(Box(*editor, "text1")->text(), QString::fromUtf8("応募します"));
  EXPECT_EQ(dynamic_cast<ClipButton*>(editor->findChild<QPushButton*>("preview1"))->value(),
            Sjis("応募します"));
  Box(*editor, "text1")->setText(QString::fromUtf8("いつもありがとう"));
  Box(*editor, "groupName")->clear();
  host_.answer = true;
  ChooseGroup(*editor, 2);
  // Both text1 and the name changed, yet only one question is asked, because a yes ends the
  // questions.
  EXPECT_EQ(host_.questions, std::vector<std::string>{"変更を保存しますか？"});
  // ClipBoardNum follows the chosen group even though the dialog is still open.
  EXPECT_EQ(main_.ClipBoardNum, 2);
  EXPECT_TRUE(Box(*editor, "text1")->text().isEmpty()) << "group 2 shown";
  editor->reject();

  const CMainData next = SavedAndReadBack();
  EXPECT_EQ(next.ClipBoardText[0][0], Sjis("いつもありがとう"));
  EXPECT_EQ(next.ClipBoardName[0], Sjis("未定義 No.1"));
}

// With every answer no, the switch still happens. Nothing reaches main_ and ClipBoardChanged stays
// 0.
TEST_F(CStandardTextDlgTest, NoToEachQuestionStoresNothing) {
  auto editor = Editor();
  Box(*editor, "text1")->setText("one");
  Box(*editor, "text5")->setText("five");
  Box(*editor, "groupName")->setText("name");
  host_.answer = false;
  ChooseGroup(*editor, 3);
  EXPECT_EQ(host_.questions.size(), 3u) << "two texts, then the name";
  EXPECT_EQ(main_.ClipBoardText[0][0], Sjis("応募します"));
  EXPECT_EQ(main_.ClipBoardChanged, 0);
  EXPECT_EQ(main_.ClipBoardNum, 3);
}

// Group 4 has no stored name, so 適用 writes the default into main_, the name box and the combo's
// fourth item (index 3). "text18" is the last box, index 17.
TEST_F(CStandardTextDlgTest, ApplyNamesAnUnnamedGroupAndOkStores) {
  main_.ClipBoardNum = 4;
  auto editor = Editor();
  Box(*editor, "groupName")->clear();
  Box(*editor, "text18")->setText(QString::fromUtf8("最後"));
  editor->findChild<QPushButton*>("apply")->click();
  EXPECT_EQ(main_.ClipBoardName[3], Sjis("未定義 No.4"));
  EXPECT_EQ(Box(*editor, "groupName")->text(), QString::fromUtf8("未定義 No.4"));
  EXPECT_EQ(editor->findChild<QComboBox*>("groupList")->itemText(3),
            QString::fromUtf8("未定義 No.4"));
  Box(*editor, "text18")->setText(QString::fromUtf8("本当の最後"));
  editor->findChild<QPushButton*>("ok")->click();
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  // The text typed after 適用 is the one OK stores.
  EXPECT_EQ(SavedAndReadBack().ClipBoardText[3][17], Sjis("本当の最後"));
}

// An emoji in a standard text must not become "?": the editor names it as it
// is typed and stores nothing, by OK, 適用 or on leaving the group, until
// it is replaced.
TEST_F(CStandardTextDlgTest, CharactersCp932LacksAreNamedAndNotStored) {
  auto editor = Editor();
  auto* warning = editor->findChild<QLabel*>("unstorableWarning");
  ASSERT_NE(warning, nullptr);
  // The warning label stays hidden while every box can be stored.
  EXPECT_FALSE(warning->isVisible());
  Box(*editor, "text3")->setText(QString::fromUtf8("当たりますように🍀"));
  EXPECT_TRUE(warning->isVisible());
  const std::string message = warning->text().toStdString();
  // Only the first line is compared. It names the box by number, the character and its code point.
  EXPECT_EQ(message.substr(0, message.find('\n')),
            "”定型文 3” の「🍀」(U+1F340) は保存できない文字です。");
  for (const char* button : {"apply", "ok"}) editor->findChild<QPushButton*>(button)->click();
  ChooseGroup(*editor, 2);
  // 適用, OK and the group switch each show the same message, three in all.
  EXPECT_EQ(host_.messages, std::vector<std::string>(3, message));
  // No save question is asked, the group stays 1, the combo stays at index 0 and OK leaves the
  // dialog open.
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_EQ(main_.ClipBoardNum, 1);
  EXPECT_EQ(editor->findChild<QComboBox*>("groupList")->currentIndex(), 0);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(main_.ClipBoardChanged, 0);

  Box(*editor, "text3")->setText(QString::fromUtf8("当たりますように"));
  // Replacing the text hides the warning again, and OK then stores it.
  EXPECT_FALSE(warning->isVisible());
  editor->findChild<QPushButton*>("ok")->click();
  EXPECT_EQ(SavedAndReadBack().ClipBoardText[0][2], Sjis("当たりますように"));
}

// The name box keeps 20 あ, 40 bytes in CP932, and drops a 21st.
TEST_F(CStandardTextDlgTest, BoxesTakeNoMoreThanTheirBytes) {
  auto editor = Editor();
  const QString a20 = QString::fromUtf8("あ").repeated(20);
  Box(*editor, "groupName")->setText(a20 + QString::fromUtf8("あ"));
  EXPECT_EQ(Box(*editor, "groupName")->text(), a20);
  QLineEdit* text = Box(*editor, "text2");
  text->setText("x" + QString::fromUtf8("あ").repeated(150));
  // "x" plus 150 あ is 1 + 300 = 301 bytes. Dropping the whole last あ leaves 1 + 298 = 299.
  EXPECT_EQ(Utf8ToSjis(text->text().toStdString()).size(), 299u) << "no half character";
  text->setText(QString(300, 'a'));
  EXPECT_EQ(text->text().size(), 300) << "300 bytes are accepted";
  text->setFocus();
  text->end(false);
  // A typed 301st byte at the end is refused, leaving the 300 a's.
  QTest::keyClicks(text, "b");
  EXPECT_EQ(text->text(), QString(300, 'a'));
}

}  // namespace
}  // namespace kakikomi::app
