#include "hook/desktop_session.h"

#include <cstdlib>

namespace kakikomi {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DesktopSession DesktopSession::Current() {
  return {Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY")};
}

std::string DesktopSession::QtPlatform() const {
  if (!qt_platform.empty() || !IsWayland() || x_display.empty()) return {};
  // Wayland after it, should XWayland refuse the connection.
  return "xcb;wayland";
}

bool IsNativeWayland(const std::string& qt_platform_name) {
  return qt_platform_name.rfind("wayland", 0) == 0;
}

QtArguments::QtArguments(int argc, char** argv, const std::string& platform) {
  for (int i = 0; i < argc; ++i) strings_.emplace_back(argv[i]);
  if (!platform.empty())
    strings_.insert(strings_.begin() + (argc > 0 ? 1 : 0), {"-platform", platform});
  for (std::string& text : strings_) pointers_.push_back(text.data());
  argc_ = static_cast<int>(pointers_.size());
  pointers_.push_back(nullptr);
}

}  // namespace kakikomi
