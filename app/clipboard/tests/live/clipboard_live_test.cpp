// The palette on an X server of its own (Xvfb) with the real pointer hook: a
// palette button, then a click into another program's text box, pastes the
// value there once; Escape in between cancels and nothing is pasted.
#include <stdio.h>
#include <stdlib.h>

#include <memory>

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QProcess>
#include <QTest>

#include "app/clipboard/clip_board_dlg.h"
#include "app/clipboard/clip_button.h"
#include "app/clipboard/tag_window.h"
#include "app/clipboard/tests/clip_test_profile.h"
#include "hook/system_hook.h"
#include "hook/tests/x_server.h"

namespace kakikomi::app {
namespace {

using hook::testing::FakeInput;
using hook::testing::XvfbServer;

std::string g_display;

// Counts the hook's clicks that reach the palette.
class ClickCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (static_cast<int>(event->type()) == kClipClickMessage) ++clicks;
    return false;
  }
  int clicks = 0;
};

// Another X client with a text box; its lines tell what happens there.
class PasteTarget {
 public:
  PasteTarget() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(HOOK_PASTE_TARGET, {QString()});
  }
  ~PasteTarget() {
    process_.closeWriteChannel();
    process_.waitForFinished(5000);
  }
  // The first line starting with `prefix`, without it; empty after 10 s.
  QString WaitFor(const QString& prefix) {
    QString found;
    const bool seen = QTest::qWaitFor(
        [&] {
          while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
            if (line.startsWith(prefix)) {
              found = line.mid(prefix.size());
              return true;
            }
          }
          return false;
        },
        10000);
    return seen ? found : QString();
  }
  QString FinalText() {
    process_.closeWriteChannel();
    return WaitFor("final ");
  }

 private:
  QProcess process_;
};

TEST(ClipBoardLive, AClickIntoAnotherProgramPastesOnceAndEscapeCancels) {
  if (g_display.empty())
    GTEST_SKIP() << "Xvfb is missing: the paste into another program is not tested";
  CMainData main = testing::ProfileMain(true, true, true);
  main.Setting4 = 1;
  main.PosX2 = 600;
  main.PosY2 = 40;
  PointerHook hook = PointerHook::System();
  int pastes = 0;
  const auto paste = hook.paste;
  hook.paste = [&] {
    ++pastes;
    paste();
  };
  CClipBoardDlg palette(&main, hook);
  ClickCounter counter;
  palette.installEventFilter(&counter);
  palette.resize(260, 640);
  palette.Open();
  ASSERT_FALSE(palette.DragMode()) << "the hook watches the pointer on Xvfb";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));

  PasteTarget target;
  const QStringList place = target.WaitFor("ready ").split(' ');
  ASSERT_EQ(place.size(), 4) << "the text box did not come up";
  const QPoint box(place[0].toInt() + 20, place[1].toInt() + 20);
  FakeInput hand(g_display);
  ASSERT_TRUE(hand.ok());
  ClipButton* name = dynamic_cast<ClipButton*>(palette.findChild<QPushButton*>("profile8"));
  const QPoint button = name->mapToGlobal(name->rect().center());

  hand.MoveTo(button.x(), button.y());
  hand.Click(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return palette.clickPaste().Pending(); }, 5000));
  hand.MoveTo(box.x(), box.y());
  ASSERT_TRUE(QTest::qWaitFor([&] { return palette.tagWindow()->isVisible(); }, 5000));
  hand.Click(1);
  EXPECT_EQ(target.WaitFor("text "), QString::fromUtf8("山田　花子"));
  EXPECT_EQ(pastes, 1);

  // Escape drops the waiting text: the next click into the box pastes nothing.
  hand.MoveTo(button.x(), button.y());
  hand.Click(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return palette.clickPaste().Pending(); }, 5000));
  hand.Tap(XK_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !palette.clickPaste().Pending(); }, 5000));
  const int clicks = counter.clicks;
  hand.MoveTo(box.x(), box.y());
  hand.Click(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return counter.clicks > clicks; }, 5000));
  EXPECT_EQ(pastes, 1);
  EXPECT_FALSE(palette.tagWindow()->isVisible());
  EXPECT_EQ(target.FinalText(), QString::fromUtf8("山田　花子"));
  palette.ClosePalette();
}

}  // namespace
}  // namespace kakikomi::app

int main(int argc, char** argv) {
  // The palette's own X connection must be to the test's server from the
  // start, so the server comes up before the application.
  std::unique_ptr<kakikomi::hook::testing::XvfbServer> server;
  if (system("command -v Xvfb >/dev/null 2>&1") == 0) {
    server = std::make_unique<kakikomi::hook::testing::XvfbServer>();
    kakikomi::app::g_display = server->display();
  }
  if (kakikomi::app::g_display.empty()) {
    printf("clipboard live test: no Xvfb here, the X11 paste is not tested\n");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else {
    setenv("DISPLAY", kakikomi::app::g_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The test's server is the whole desktop here, even when the tests run
    // inside a Wayland session, where the hook would otherwise decline.
    unsetenv("WAYLAND_DISPLAY");
  }
  int status;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  return status;
}
