// XPointerProbe: whether the X server this program's windows are on sees the
// pointer over one of its windows. In a Wayland session XWayland follows the
// pointer only over X windows and keeps its last place when it moves on to
// a native one, so a window that rolls up when the pointer leaves it would
// wait for good, the pointer seeming to rest on its edge.
#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace kakikomi::hook {

class XPointerProbe {
 public:
  // `display` empty: $DISPLAY.
  explicit XPointerProbe(const std::string& display = {});
  ~XPointerProbe();
  XPointerProbe(const XPointerProbe&) = delete;
  XPointerProbe& operator=(const XPointerProbe&) = delete;

  // True where it cannot tell (no X display).
  bool OverAnyWindow() const;

 private:
  Display* display_;
};

}  // namespace kakikomi::hook
