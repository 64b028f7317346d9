// The roll-up's question to the X server: is the pointer over any window?
// Over the bare root it is not, which is where XWayland puts it while the
// pointer is over a native Wayland window.
#include "hook/pointer_probe.h"

#include <gtest/gtest.h>

#include "hook/tests/x_server.h"

namespace kakikomi::hook {
namespace {

using testing::FakeInput;
using testing::XvfbServer;

TEST(XPointerProbeTest, OverAWindowOnlyWhileAWindowIsUnderThePointer) {
  XvfbServer server;
  if (server.display().empty()) GTEST_SKIP() << "no Xvfb here: the pointer probe not tested";
  FakeInput input(server.display());
  ASSERT_TRUE(input.ok());
  const XPointerProbe probe(server.display());
  input.MoveTo(50, 50);
  EXPECT_FALSE(probe.OverAnyWindow());

  Display* client = XOpenDisplay(server.display().c_str());
  ASSERT_NE(client, nullptr);
  const Window window =
      XCreateSimpleWindow(client, DefaultRootWindow(client), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(client, window);
  XSync(client, False);
  EXPECT_TRUE(probe.OverAnyWindow());
  input.MoveTo(300, 300);
  EXPECT_FALSE(probe.OverAnyWindow());
  XCloseDisplay(client);

  // Without an X server it cannot tell, and says so by yes.
  EXPECT_TRUE(XPointerProbe(":4711").OverAnyWindow());
}

}  // namespace
}  // namespace kakikomi::hook
