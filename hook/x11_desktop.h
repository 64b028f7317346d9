// The X display as the clipboard hook's watcher and paste use it: the whole
// desktop's pointer and keyboard, or nothing.
#pragma once

#include <cstdlib>

#include <X11/Xlib.h>

namespace kakikomi::hook {

// Null where there is no X11 display, and in a Wayland session: XWayland
// sees the pointer only over X windows and types only into them, so clicks
// into the browser would go unseen and a paste would be lost while the
// hook reported success. Drag and drop works there instead.
inline Display* OpenDesktopDisplay() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return nullptr;
  return XOpenDisplay(nullptr);
}

struct PointerState {
  int x = 0;  // on the root window
  int y = 0;
  unsigned int buttons = 0;  // Button1Mask ... Button5Mask
};

// Where the pointer is at this moment and which buttons are held.
inline PointerState QueryPointer(Display* display) {
  Window root, child;
  int x = 0, y = 0;
  PointerState state;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &state.x, &state.y, &x, &y,
                &state.buttons);
  return state;
}

}  // namespace kakikomi::hook
