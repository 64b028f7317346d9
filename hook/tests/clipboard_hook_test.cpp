// The clipboard hook on a real X server (an Xvfb of the test's own): clicks,
// moves and cancels reach the palette and the tag window, other programs
// keep their clicks, and the paste types the clipboard into the field that
// was clicked. Without a display, XTest or in a Wayland session it declines.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QRect>

#include <X11/keysym.h>

#include "hook/system_hook.h"
#include "hook/tests/x_server.h"

namespace kakikomi {
namespace {

using hook::testing::FakeInput;
using hook::testing::XvfbServer;

struct Seen {
  int message;
  QPoint position;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << seen.message << "@(" << seen.position.x() << "," << seen.position.y() << ")";
}

class PointerReceiver : public QObject {
 public:
  bool event(QEvent* event) override {
    const int type = event->type();
    if (type != kClipClickMessage && type != kClipCancelMessage && type != kClipMoveMessage)
      return QObject::event(event);
    seen.push_back({type, static_cast<PointerEvent*>(event)->globalPosition()});
    return true;
  }
  bool Saw(int message) const {
    for (const Seen& one : seen)
      if (one.message == message) return true;
    return false;
  }
  std::vector<Seen> Only(int message) const {
    std::vector<Seen> found;
    for (const Seen& one : seen)
      if (one.message == message) found.push_back(one);
    return found;
  }
  std::vector<Seen> seen;
};

// Processes events until `done` or five seconds have passed.
template <typename Done>
bool ProcessUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Sets or unsets one environment variable for a scope.
class ScopedVariable {
 public:
  explicit ScopedVariable(const char* name) : name_(name) {
    if (const char* now = std::getenv(name)) saved_ = now;
  }
  ~ScopedVariable() { Set(saved_ ? saved_->c_str() : nullptr); }
  void Set(const char* value) {
    if (value)
      setenv(name_, value, 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(ClipboardHookWithoutDisplay, Declines) {
  struct Case {
    const char* name;
    const char* display;
  } const cases[] = {
      {"no DISPLAY (a Wayland session without XWayland)", nullptr},
      {"a display nobody serves", ":4711"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVariable display("DISPLAY");
    display.Set(c.display);
    PointerReceiver palette;
    EXPECT_FALSE(CSystemHook::SetClipBoardHook(&palette, &palette));
    EXPECT_FALSE(CSystemHook::PasteClipboard());
    CSystemHook::UnSetClipBoardHook();
    CSystemHook::UnSetClipBoardHook();
  }
}

TEST(ClipboardHookWithoutXTest, PasteDeclines) {
  XvfbServer server({"-extension", "XTEST"});
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb here: X11 paste not tested";
  ScopedVariable display("DISPLAY");
  display.Set(server.display().c_str());
  EXPECT_FALSE(CSystemHook::PasteClipboard());
}

class ClipboardHookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XvfbServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (server_->display().empty()) GTEST_SKIP() << "no Xvfb here: X11 pointer hook not tested";
    display_.Set(server_->display().c_str());
    wayland_.Set(nullptr);
    input_ = std::make_unique<FakeInput>(server_->display());
    ASSERT_TRUE(input_->ok());
  }
  void TearDown() override { CSystemHook::UnSetClipBoardHook(); }

  static XvfbServer* server_;
  ScopedVariable display_{"DISPLAY"};
  ScopedVariable wayland_{"WAYLAND_DISPLAY"};
  std::unique_ptr<FakeInput> input_;
};

XvfbServer* ClipboardHookTest::server_ = nullptr;

// XWayland would show the hook only the pointer over X windows.
TEST_F(ClipboardHookTest, DeclinesInAWaylandSessionThoughXWaylandAnswers) {
  wayland_.Set("wayland-0");
  PointerReceiver palette;
  EXPECT_FALSE(CSystemHook::SetClipBoardHook(&palette, &palette));
  EXPECT_FALSE(CSystemHook::PasteClipboard());
}

TEST_F(ClipboardHookTest, ClicksMovesAndCancelsReachTheirReceivers) {
  PointerReceiver palette, tag;
  ASSERT_TRUE(CSystemHook::SetClipBoardHook(&palette, &tag));

  input_->MoveTo(120, 230);
  ASSERT_TRUE(ProcessUntil([&] { return tag.Saw(kClipMoveMessage); }));
  EXPECT_EQ(tag.seen.back(), (Seen{kClipMoveMessage, {120, 230}}));

  input_->Click(Button1);
  ASSERT_TRUE(ProcessUntil([&] { return palette.Saw(kClipClickMessage); }));
  EXPECT_EQ(palette.seen, (std::vector<Seen>{{kClipClickMessage, {120, 230}}}));
  ASSERT_TRUE(ProcessUntil([&] { return tag.Saw(kClipClickMessage); }));
  EXPECT_EQ(tag.Only(kClipClickMessage), (std::vector<Seen>{{kClipClickMessage, {120, 230}}}));

  // The middle button, the wheel and other keys are neither click nor
  // cancel; the closing left click shows that everything before it was read.
  palette.seen.clear();
  tag.seen.clear();
  input_->MoveTo(300, 40);
  input_->Click(Button3);
  input_->Click(Button2);
  input_->Click(Button4);
  input_->Tap(XK_a);
  input_->Tap(XK_Escape);
  input_->Click(Button1);
  ASSERT_TRUE(ProcessUntil([&] { return palette.Saw(kClipClickMessage); }));
  EXPECT_EQ(palette.seen, (std::vector<Seen>{{kClipCancelMessage, {300, 40}},
                                             {kClipCancelMessage, {300, 40}},
                                             {kClipClickMessage, {300, 40}}}));
  ASSERT_TRUE(ProcessUntil([&] { return tag.Saw(kClipClickMessage); }));
  EXPECT_FALSE(tag.Saw(kClipCancelMessage));
  EXPECT_EQ(tag.seen.front(), (Seen{kClipMoveMessage, {300, 40}}));
}

TEST_F(ClipboardHookTest, LeftHandedClickIsThePhysicalRightButton) {
  PointerReceiver palette, tag;
  ASSERT_TRUE(CSystemHook::SetClipBoardHook(&palette, &tag));
  // The hook learns of a new mapping from the event stream; a move after
  // the change shows that it has caught up.
  auto change_mapping = [&](bool swapped, QPoint then_at) {
    ASSERT_TRUE(input_->SwapLeftAndRight(swapped));
    input_->MoveTo(then_at.x(), then_at.y());
    ASSERT_TRUE(ProcessUntil(
        [&] { return tag.Saw(kClipMoveMessage) && tag.seen.back().position == then_at; }));
  };
  change_mapping(true, {20, 20});
  input_->Click(Button1);
  input_->Click(Button3);
  // The hook reads the pointer's place when it takes the press, so the
  // pointer stays until both presses are in.
  ASSERT_TRUE(ProcessUntil([&] { return palette.seen.size() == 2; }));
  change_mapping(false, {30, 30});
  input_->Click(Button1);
  ASSERT_TRUE(ProcessUntil([&] { return palette.Only(kClipClickMessage).size() == 2; }));
  EXPECT_EQ(palette.seen, (std::vector<Seen>{{kClipCancelMessage, {20, 20}},
                                             {kClipClickMessage, {20, 20}},
                                             {kClipClickMessage, {30, 30}}}));
}

TEST_F(ClipboardHookTest, OnlyTheLatestLivingReceiversHearOfClicks) {
  PointerReceiver first;
  auto gone = std::make_unique<PointerReceiver>();
  PointerReceiver second;
  ASSERT_TRUE(CSystemHook::SetClipBoardHook(&first, &first));
  ASSERT_TRUE(CSystemHook::SetClipBoardHook(&second, gone.get()));
  // A tag window destroyed while the hook is set is simply left out.
  gone.reset();
  input_->Click(Button1);
  ASSERT_TRUE(ProcessUntil([&] { return second.Saw(kClipClickMessage); }));
  EXPECT_TRUE(first.seen.empty());

  // Once unset, nothing more arrives, not even a click already on its way.
  second.seen.clear();
  input_->Click(Button1);
  CSystemHook::UnSetClipBoardHook();
  PointerReceiver later;
  ASSERT_TRUE(CSystemHook::SetClipBoardHook(&later, nullptr));
  input_->Click(Button1);
  ASSERT_TRUE(ProcessUntil([&] { return later.Saw(kClipClickMessage); }));
  EXPECT_EQ(later.Only(kClipClickMessage).size(), 1u);
  EXPECT_TRUE(second.seen.empty());
}

// Another program's window with a text box; it owns the X clipboard.
class PasteTarget {
 public:
  PasteTarget(const std::string& display, const QString& clipboard_text) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", QString::fromStdString(display));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(HOOK_PASTE_TARGET, {clipboard_text});
  }
  ~PasteTarget() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  // The next line that starts with `prefix`, without it; empty after five
  // seconds without one.
  QString WaitFor(const QString& prefix) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
        if (line.startsWith(prefix)) return line.mid(prefix.size());
      }
      process_.waitForReadyRead(50);
    }
    return {};
  }
  QRect Box() {
    const QStringList numbers = WaitFor("ready ").split(' ');
    if (numbers.size() != 4) return {};
    return {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()};
  }
  QString FinalText() {
    process_.closeWriteChannel();
    return WaitFor("final ");
  }

 private:
  QProcess process_;
};

TEST_F(ClipboardHookTest, TheClickedProgramKeepsItsClickAndGetsThePaste) {
  const QString text = QStringLiteral("山田　花子");
  PasteTarget target(server_->display(), text);
  const QRect box = target.Box();
  ASSERT_FALSE(box.isEmpty()) << "the text box window did not come up";

  PointerReceiver palette;
  ASSERT_TRUE(CSystemHook::SetClipBoardHook(&palette, nullptr));
  input_->MoveTo(box.center().x(), box.center().y());
  input_->Click(Button1);
  EXPECT_EQ(target.WaitFor("pressed "), "1") << "the hook took the click away";
  ASSERT_TRUE(ProcessUntil([&] { return palette.Saw(kClipClickMessage); }));
  EXPECT_EQ(palette.Only(kClipClickMessage).front().position, box.center());

  ASSERT_TRUE(CSystemHook::PasteClipboard());
  EXPECT_EQ(target.WaitFor("text "), text);
  EXPECT_EQ(target.FinalText(), text);
}

}  // namespace
}  // namespace kakikomi
