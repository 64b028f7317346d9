/*
 * Drives CClipBoardDlg over the fictional profile, with a PointerHook whose set, unset and paste
 * callbacks only record their calls. Each test then checks what the palette changed in CMainData,
 * the system clipboard, the tag window and those counters. Hook messages are sent straight to the
 * palette and the tag as events. Page choices go through the page list's activated signal, as a
 * user's pick would. The tests cover click-to-paste and its cancel, drag mode, caption cutting and
 * tooltips, size limits and closing, and the hand-off to the editor.
 */
#include "app/clipboard/clip_board_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "app/clipboard/clip_button.h"
#include "app/clipboard/tag_window.h"
#include "app/clipboard/tests/clip_test_profile.h"
#include "hook/system_hook.h"

namespace kakikomi::app {
namespace {

using testing::ProfileMain;

class CClipBoardDlgTest : public ::testing::Test {
 protected:
  // A palette over a fictional profile with a hook that records its calls.
  std::unique_ptr<CClipBoardDlg> Palette(bool hook_works = true) {
    PointerHook hook;
    // The value returned tells the palette whether the hook works; false is what makes Open fall
    // back to drag mode.
    hook.set = [this, hook_works](QObject* palette, QObject* tag) {
      set_with_ = {palette, tag};
      return hook_works;
    };
    hook.unset = [this] { ++unsets_; };
    hook.paste = [this] { ++pastes_; };
    auto palette = std::make_unique<CClipBoardDlg>(&main_, hook);
    return palette;
  }
  ClipButton* Button(CClipBoardDlg& palette, const char* name) {
    // Newer Qt finds children only by classes with Q_OBJECT, which the
    // buttons do without: look for the push button and cast.
    auto* button = dynamic_cast<ClipButton*>(palette.findChild<QPushButton*>(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
  }
  // The hook's click, as it reaches both windows.
  void HookClick(CClipBoardDlg& palette, QPoint at) {
    // Each window gets its own event object, so the palette and the tag both see the same click at
    // the same point.
    PointerEvent to_palette(kClipClickMessage, at);
    QCoreApplication::sendEvent(&palette, &to_palette);
    PointerEvent to_tag(kClipClickMessage, at);
    QCoreApplication::sendEvent(palette.tagWindow(), &to_tag);
  }
  void ChoosePage(CClipBoardDlg& palette, int page) {
    auto* pages = palette.findChild<QComboBox*>("pageList");
    pages->setCurrentIndex(page);
    // setCurrentIndex alone does not emit activated, which only a user's pick would send, so the
    // signal is emitted by hand.
    emit pages->activated(page);
  }

  // With a fax and a building but no mobile phone.
  CMainData main_ = ProfileMain(true, false, true);
  std::pair<QObject*, QObject*> set_with_{nullptr, nullptr};
  int unsets_ = 0, pastes_ = 0;
  // Far outside every window, so a click there counts as the click that pastes.
  const QPoint outside_{-3000, -3000};
};

TEST_F(CClipBoardDlgTest, ClickThenClickElsewherePastesTheWholeValueOnce) {
  auto palette = Palette();
  palette->Open();
  EXPECT_EQ(set_with_.first, palette.get());
  EXPECT_EQ(set_with_.second, palette->tagWindow());
  EXPECT_FALSE(palette->DragMode());
  // ClipBoard reads 1 while the palette is open and 0 after it closes.
  EXPECT_EQ(main_.ClipBoard, 1);

  ClipButton* name = Button(*palette, "profile8");  // row 3: the whole name
  QTest::mouseClick(name, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("山田　花子"));
  CTagWindow* tag = palette->tagWindow();
  EXPECT_TRUE(tag->isVisible());
  EXPECT_EQ(tag->text(), QString::fromUtf8("山田　花子"));
  EXPECT_TRUE(tag->windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(tag->windowFlags() & Qt::WindowDoesNotAcceptFocus);

  // The press on the palette's own button, or on another of the program's
  // windows, is not the click that pastes.
  HookClick(*palette, palette->frameGeometry().center());
  QWidget other;
  other.setGeometry(600, 400, 100, 100);
  other.show();
  // This point lies inside the other window's 600-700 by 400-500 rectangle.
  HookClick(*palette, QPoint(650, 450));
  EXPECT_EQ(pastes_, 0);
  EXPECT_TRUE(palette->clickPaste().Pending());

  PointerEvent moved(kClipMoveMessage, QPoint(500, 400));
  QCoreApplication::sendEvent(tag, &moved);
  // The tag moves to 500 + 20 = 520 across, at the same height as the pointer.
  EXPECT_EQ(tag->pos(), QPoint(520, 400));

  HookClick(*palette, outside_);
  EXPECT_EQ(pastes_, 1);
  EXPECT_FALSE(tag->isVisible());
  EXPECT_FALSE(palette->clickPaste().Pending());
  HookClick(*palette, outside_);
  EXPECT_EQ(pastes_, 1) << "nothing waits any more";
  // With nothing waiting the tag does not follow the pointer.
  QCoreApplication::sendEvent(tag, &moved);
  EXPECT_FALSE(tag->isVisible());
}

TEST_F(CClipBoardDlgTest, CancelPastesNothingAndAnEmptyTextDoesNothing) {
  auto palette = Palette();
  palette->Open();
  QTest::mouseClick(Button(*palette, "profile1"), Qt::LeftButton);
  EXPECT_TRUE(palette->tagWindow()->isVisible());
  PointerEvent cancel(kClipCancelMessage, outside_);
  // The cancel goes to the palette only, yet it hides the tag and drops the waiting text.
  QCoreApplication::sendEvent(palette.get(), &cancel);
  EXPECT_FALSE(palette->tagWindow()->isVisible());
  HookClick(*palette, outside_);
  EXPECT_EQ(pastes_, 0);

  // Only the first text of group 1 is filled, so text2 stays empty.
  main_.ClipBoardText[0][0] = "first";
  ChoosePage(*palette, 1);
  QGuiApplication::clipboard()->setText("before");
  QTest::mouseClick(Button(*palette, "text2"), Qt::LeftButton);  // an empty text
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_FALSE(palette->clickPaste().Pending());
  EXPECT_FALSE(palette->tagWindow()->isVisible());
}

TEST_F(CClipBoardDlgTest, WithoutAPointerWatcherTheButtonsDragAndThePaletteSaysSo) {
  auto palette = Palette(false);
  palette->Open();
  EXPECT_TRUE(palette->DragMode());
  auto* notice = palette->findChild<QLabel*>("dragNotice");
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), QString::fromUtf8(kDragInstead));
  EXPECT_TRUE(Button(*palette, "profile8")->DragMode());

  // Drag and drop chosen in the settings: no hook asked for, no notice.
  main_.Setting6 = 1;
  // Cleared so that a palette asking for no hook leaves it at null.
  set_with_ = {nullptr, nullptr};
  auto chosen = Palette();
  chosen->Open();
  EXPECT_TRUE(chosen->DragMode());
  EXPECT_EQ(set_with_.first, nullptr);
  EXPECT_FALSE(chosen->findChild<QLabel*>("dragNotice")->isVisible());
}

TEST_F(CClipBoardDlgTest, ADragCarriesTheWholeTextHoweverLong) {
  main_.Setting6 = 1;
  // Longer than any fixed block, as a hand-edited data file may hold.
  std::string long_text;
  // 700 double-byte characters, that is 1400 CP932 bytes.
  for (int i = 0; i < 700; ++i) long_text += Sjis("あ");
  main_.ClipBoardText[0][0] = long_text;
  main_.ClipBoardNum = 1;
  auto palette = Palette();
  palette->resize(240, 600);
  palette->show();
  ClipButton* button = Button(*palette, "text1");
  EXPECT_LT(button->text().size(), 700) << "the caption is cut";
  std::unique_ptr<QMimeData> dropped;
  // The runner takes the mime data in place of a real drag, and owns it afterwards.
  button->SetDragRunner([&](QMimeData* data) { dropped.reset(data); });
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
  // Moving farther than the start-drag distance while the button is held starts the drag.
  const QPoint far(5 + QApplication::startDragDistance() + 5, 5);
  QMouseEvent move(QEvent::MouseMove, far, button->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(button, &move);
  // The button goes up after the drop, so that later tests start with none
  // held down.
  QTest::mouseRelease(button, Qt::LeftButton, {}, far);
  ASSERT_TRUE(dropped);
  const QString expected = QString::fromUtf8(SjisToUtf8(long_text));
  EXPECT_EQ(dropped->text(), expected);
  EXPECT_EQ(dropped->data("text/plain;charset=utf-8"), expected.toUtf8());
  // All 700 characters arrive, counted in UTF-16 units.
  EXPECT_EQ(dropped->text().size(), 700);
}

TEST_F(CClipBoardDlgTest, PagesShowTheProfileOrAGroupWithCutCaptionsAndWholeTooltips) {
  main_.ClipBoardName[1] = Sjis("アンケート");
  main_.ClipBoardText[1][0] = Sjis("毎月楽しみに読んでいます。これからも応援しています。");
  auto palette = Palette();
  palette->resize(240, 700);
  palette->show();
  auto* pages = palette->findChild<QComboBox*>("pageList");
  // One profile page plus six groups.
  ASSERT_EQ(pages->count(), 7);
  EXPECT_EQ(pages->itemText(0), QString::fromUtf8("クリップボード"));
  EXPECT_EQ(pages->itemText(2), QString::fromUtf8("アンケート"));
  EXPECT_FALSE(palette->findChild<QLabel*>("editLink")->isVisible());
  EXPECT_FALSE(Button(*palette, "profile41")->isVisible()) << "no mobile phone";
  EXPECT_TRUE(Button(*palette, "profile36")->isVisible()) << "a fax";

  ChoosePage(*palette, 2);
  // Choosing the page also changes the group stored in CMainData.
  EXPECT_EQ(main_.ClipBoardNum, 2);
  EXPECT_TRUE(palette->findChild<QLabel*>("editLink")->isVisible());
  EXPECT_FALSE(Button(*palette, "profile8")->isVisible());
  ClipButton* text = Button(*palette, "text1");
  ASSERT_TRUE(text->isVisible());
  const QString whole = QString::fromUtf8("毎月楽しみに読んでいます。これからも応援しています。");
  EXPECT_LT(text->text().size(), whole.size());
  EXPECT_TRUE(text->text().endsWith(QString::fromUtf8("…"))) << "a cut caption says so";
  // chopped(1) drops the ellipsis, so what is left must be a prefix of the whole text.
  EXPECT_TRUE(whole.startsWith(text->text().chopped(1)));
  EXPECT_TRUE(text->toolTip().contains(whole));
  // Wider, the caption grows.
  const int narrow = text->text().size();
  palette->resize(700, 700);
  EXPECT_GT(text->text().size(), narrow);
}

// At its first opening a typical address shows whole; a value too long for
// its button ends in an ellipsis and shows whole in its tooltip, though the
// palette never becomes the active window.
TEST_F(CClipBoardDlgTest, ValuesReadWholeOrEndInAnEllipsisWithTheirTooltip) {
  main_.User[1].MailAccount = "hanako.yamada";
  main_.User[1].MailDomain = "example.ne.jp";
  main_.User[1].Building = Sjis("グランドメゾン千代田一丁目東館１２０１号室");
  CData data;
  CFormInputEng::ReadData(&data);
  CRegRead::GetPrivateData(&main_, 1, &data);
  auto palette = Palette();
  palette->Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
  EXPECT_EQ(Button(*palette, "profile2")->text(), QString::fromUtf8(kTypicalMailAddress));
  // The window with the field to fill keeps the focus.
  QWidget field;
  field.show();
  field.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  ASSERT_FALSE(palette->isActiveWindow());
  ClipButton* address = Button(*palette, "profile24");
  const QString whole = QString::fromStdString(SjisToUtf8(main_.Private[1].Address));
  ASSERT_TRUE(address->text().endsWith(QString::fromUtf8("…"))) << address->text().toStdString();

  QTest::mouseMove(address, QPoint(12, 6));
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_TRUE(QToolTip::text().contains(whole)) << QToolTip::text().toStdString();
  QToolTip::hideText();
}

TEST_F(CClipBoardDlgTest, ClosingStopsTheHookAndRemembersTheSize) {
  auto palette = Palette();
  palette->Open();
  palette->resize(300, 500);
  // The size is recorded as soon as the window is resized, before any close.
  EXPECT_EQ(main_.Width2, 300);
  EXPECT_EQ(main_.Height2, 500);
  palette->close();
  EXPECT_FALSE(palette->isVisible());
  EXPECT_EQ(main_.ClipBoard, 0);
  EXPECT_EQ(unsets_, 1);
  // The limits of the window.
  palette->resize(100, 2000);
  // A width below the minimum and a height above the maximum are both clamped.
  EXPECT_EQ(palette->width(), kPaletteMinimumWidth);
  EXPECT_EQ(palette->height(), kPaletteMaximumHeight);
}

TEST_F(CClipBoardDlgTest, TheEditorHidesBothWindowsAndThePaletteFollowsItsLastGroup) {
  main_.ClipBoardNum = 1;
  auto palette = Palette();
  QWidget main_window;
  main_window.show();
  palette->SetMainWindow(&main_window);
  palette->Open();
  bool hidden_meanwhile = false;
  // The runner stands in for the editor; the palette calls it while both windows are hidden, and
  // reloads group 3 when it returns.
  palette->SetEditorRunner([&] {
    hidden_meanwhile = !palette->isVisible() && !main_window.isVisible();
    main_.ClipBoardNum = 3;  // the editor ends on group 3 with a new text
    main_.ClipBoardText[2][0] = "new";
  });
  QTest::mouseClick(palette->findChild<QLabel*>("editLink"), Qt::LeftButton);
  EXPECT_TRUE(hidden_meanwhile);
  EXPECT_TRUE(palette->isVisible() && main_window.isVisible());
  // Index 3 is group 3, because index 0 is the profile page.
  EXPECT_EQ(palette->findChild<QComboBox*>("pageList")->currentIndex(), 3);
  EXPECT_EQ(Button(*palette, "text1")->value(), "new");
}

}  // namespace
}  // namespace kakikomi::app
