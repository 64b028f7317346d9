#include "hook/key_paste.h"

#include <chrono>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace kakikomi::hook {
namespace {

constexpr unsigned int kAnyButton =
    Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

bool WaitForButtonsUp(Display* display) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (;;) {
    Window root, child;
    int root_x, root_y, x, y;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y,
                  &buttons);
    if ((buttons & kAnyButton) == 0) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

bool PressControlV() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool pressed = false;
  int event = 0, error = 0, major = 0, minor = 0;
  if (XTestQueryExtension(display, &event, &error, &major, &minor) && WaitForButtonsUp(display)) {
    // A keycode of 0 would be a protocol error, which ends the process.
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode v = XKeysymToKeycode(display, XK_v);
    if (control != 0 && v != 0) {
      XTestFakeKeyEvent(display, control, True, CurrentTime);
      XTestFakeKeyEvent(display, v, True, CurrentTime);
      XTestFakeKeyEvent(display, v, False, CurrentTime);
      XTestFakeKeyEvent(display, control, False, CurrentTime);
      // The keys are at the server before the call returns.
      XSync(display, False);
      pressed = true;
    }
  }
  XCloseDisplay(display);
  return pressed;
}

}  // namespace kakikomi::hook
