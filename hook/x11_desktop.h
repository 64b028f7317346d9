// The X display as the clipboard hook's watcher and paste use it: the whole
// desktop's pointer and keyboard, or nothing.
#pragma once

#include <X11/Xlib.h>

#include "hook/desktop_session.h"

namespace kakikomi::hook {

// Null where there is no X11 display, and in a Wayland session (see
// DesktopSession::PointerWatchable). Drag and drop works there instead.
inline Display* OpenDesktopDisplay() {
  if (!DesktopSession::Current().PointerWatchable()) return nullptr;
  return XOpenDisplay(nullptr);
}

struct PointerState {
  int x = 0;  // on the root window
  int y = 0;
  unsigned int buttons = 0;  // Button1Mask ... Button5Mask
  bool over_window = false;  // over one of the root's windows, not the bare root
};

// Where the pointer is at this moment and which buttons are held.
inline PointerState QueryPointer(Display* display) {
  Window root, child;
  int x = 0, y = 0;
  PointerState state;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &state.x, &state.y, &x, &y,
                &state.buttons);
  state.over_window = child != None;
  return state;
}

}  // namespace kakikomi::hook
