#include "hook/pointer_probe.h"

#include "hook/x11_desktop.h"

namespace kakikomi::hook {

XPointerProbe::XPointerProbe(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {}

XPointerProbe::~XPointerProbe() {
  if (display_) XCloseDisplay(display_);
}

bool XPointerProbe::OverAnyWindow() const {
  return !display_ || QueryPointer(display_).over_window;
}

}  // namespace kakikomi::hook
