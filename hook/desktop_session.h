// How the programs with windows meet the desktop session. In a Wayland
// session with XWayland they run as X11 clients, since Wayland lets no
// window keep itself on top, choose its place or read the pointer outside
// itself; natively only where there is no XWayland, and then they say so.
#pragma once

#include <string>
#include <vector>

namespace kakikomi {

inline constexpr const char* kNativeWaylandNotice =
    "XWayland がないため、Wayland で直接表示しています。ダイアログを常に手前に表示すること、"
    "前回の位置に表示すること、自動的に隠すこと、クリック アンド クリック方式は使えません。";
inline constexpr const char* kNativeWaylandQuickNotice =
    "XWayland がないため、このウィンドウを常に手前に表示できません。";

struct DesktopSession {
  std::string qt_platform;      // QT_QPA_PLATFORM: the user's own choice
  std::string wayland_display;  // WAYLAND_DISPLAY
  std::string x_display;        // DISPLAY: XWayland's, in a Wayland session

  static DesktopSession Current();

  bool IsWayland() const { return !wayland_display.empty(); }
  // The platforms Qt is to try, in order: X11 first in a Wayland session
  // that has XWayland, unless the user chose; empty leaves Qt's own choice.
  std::string QtPlatform() const;
  // Whether the clipboard hook can see every click: only in an X11
  // session. XWayland shows an X client the pointer only over X windows and
  // takes its typed keys only into them, so clicks into a native browser
  // would go unseen and a paste be lost.
  bool PointerWatchable() const { return !IsWayland() && !x_display.empty(); }
};

// Whether Qt, started, runs as a Wayland client (its platformName()).
bool IsNativeWayland(const std::string& qt_platform_name);

// The command line for QApplication: the program's own, with "-platform"
// and `platform` added where it is not empty. Keeps the strings it points to.
class QtArguments {
 public:
  QtArguments(int argc, char** argv, const std::string& platform);
  QtArguments(const QtArguments&) = delete;
  QtArguments& operator=(const QtArguments&) = delete;

  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int argc_ = 0;
};

}  // namespace kakikomi
