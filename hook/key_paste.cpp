#include "hook/key_paste.h"

#include <chrono>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "hook/x11_desktop.h"

namespace kakikomi::hook {
namespace {

constexpr unsigned int kAnyButton =
    Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

bool WaitForButtonsUp(Display* display) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (;;) {
    if ((QueryPointer(display).buttons & kAnyButton) == 0) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

bool PressControlV() {
  Display* display = OpenDesktopDisplay();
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
