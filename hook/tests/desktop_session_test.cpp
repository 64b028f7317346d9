// The programs' choice of Qt platform in each kind of session, and where the
// clipboard hook can see the pointer.
#include "hook/desktop_session.h"

#include <gtest/gtest.h>

namespace kakikomi {
namespace {

TEST(DesktopSessionTest, XWaylandIsChosenInAWaylandSessionUnlessTheUserChose) {
  // Of the six cases, only the plain X11 session expects the pointer to be watchable, and only a
  // Wayland session with XWayland and no choice of the user's expects the platform "xcb;wayland";
  // every other case expects an empty platform.
  const struct {
    const char* name;
    DesktopSession session;
    const char* platform;
    bool pointer_watchable;
  } cases[] = {
      {"X11 session", {"", "", ":0"}, "", true},
      {"Wayland session with XWayland", {"", "wayland-0", ":1"}, "xcb;wayland", false},
      {"Wayland session without XWayland", {"", "wayland-0", ""}, "", false},
      {"the user chose Wayland", {"wayland", "wayland-0", ":1"}, "", false},
      {"the user chose X11", {"xcb", "wayland-0", ":1"}, "", false},
      {"no display at all", {"", "", ""}, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.session.QtPlatform(), c.platform) << c.name;
    EXPECT_EQ(c.session.PointerWatchable(), c.pointer_watchable) << c.name;
  }
  EXPECT_TRUE(IsNativeWayland("wayland"));
  EXPECT_TRUE(IsNativeWayland("wayland-egl"));
  EXPECT_FALSE(IsNativeWayland("xcb"));
  EXPECT_FALSE(IsNativeWayland("offscreen"));
}

TEST(DesktopSessionTest, ThePlatformGoesRightAfterTheProgramsName) {
  char name[] = "hakobune", home[] = "--home", folder[] = "/tmp/h";
  char* argv[] = {name, home, folder, nullptr};
  // With a platform given, two entries go in right after the program's name, so 3 arguments become
  // 5 in the order the expected list shows.
  QtArguments chosen(3, argv, "xcb;wayland");
  ASSERT_EQ(chosen.argc(), 5);
  const char* expected[] = {"hakobune", "-platform", "xcb;wayland", "--home", "/tmp/h"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(chosen.argv()[i], expected[i]);
  // The array stays closed by a null pointer at index argc, as an argv must be.
  EXPECT_EQ(chosen.argv()[5], nullptr);

  // An empty platform adds nothing, so argc stays 3 and the later arguments keep their places.
  QtArguments untouched(3, argv, "");
  ASSERT_EQ(untouched.argc(), 3);
  EXPECT_STREQ(untouched.argv()[1], "--home");
}

}  // namespace
}  // namespace kakikomi
