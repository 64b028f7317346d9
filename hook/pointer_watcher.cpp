#include "hook/pointer_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include "hook/x11_desktop.h"

namespace kakikomi::hook {

std::unique_ptr<PointerWatcher> PointerWatcher::Start(Sink sink) {
  Display* display = OpenDesktopDisplay();
  if (!display) return nullptr;
  int opcode = 0, first_event = 0, first_error = 0;
  int major = 2, minor = 1;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &first_event, &first_error) ||
      XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
    XCloseDisplay(display);
    return nullptr;
  }
  const int wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd < 0) {
    XCloseDisplay(display);
    return nullptr;
  }

  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawButtonPress);
  XISetMask(bits, XI_RawMotion);
  XISetMask(bits, XI_RawKeyPress);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);

  std::unique_ptr<PointerWatcher> watcher(
      new PointerWatcher(display, opcode, wake_fd, std::move(sink)));
  watcher->ReadMappings();
  // Whatever happens after Start returns is seen.
  XSync(display, False);
  watcher->thread_ = std::thread(&PointerWatcher::Run, watcher.get());
  return watcher;
}

PointerWatcher::PointerWatcher(Display* display, int xi_opcode, int wake_fd, Sink sink)
    : display_(display), xi_opcode_(xi_opcode), wake_fd_(wake_fd), sink_(std::move(sink)) {}

PointerWatcher::~PointerWatcher() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(wake_fd_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
  XCloseDisplay(display_);
  close(wake_fd_);
}

void PointerWatcher::Run() {
  pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
  for (;;) {
    // Motions come in bursts; the tag window needs only where the burst
    // ended, and it needs it before a click that follows.
    bool moved = false;
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      Handle(event, moved);
    }
    if (moved) {
      sink_(PointerAction::kMove, Where());
      continue;  // events read while waiting for the position are queued in Xlib
    }
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents != 0) return;
    if (fds[1].revents & (POLLERR | POLLNVAL)) return;
  }
}

void PointerWatcher::Handle(XEvent& event, bool& moved) {
  if (event.type == MappingNotify) {
    if (event.xmapping.request == MappingKeyboard) XRefreshKeyboardMapping(&event.xmapping);
    ReadMappings();
    return;
  }
  XGenericEventCookie& cookie = event.xcookie;
  if (cookie.type != GenericEvent || cookie.extension != xi_opcode_) return;
  if (!XGetEventData(display_, &cookie)) return;
  const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
  auto report = [&](PointerAction action) {
    if (moved) sink_(PointerAction::kMove, Where());
    moved = false;
    sink_(action, Where());
  };
  switch (cookie.evtype) {
    case XI_RawMotion:
      moved = true;
      break;
    case XI_RawButtonPress:
      // The middle button, the wheel (4 to 7) and side buttons do nothing.
      if (const int button = LogicalButton(raw->detail); button == Button1)
        report(PointerAction::kClick);
      else if (button == Button3)
        report(PointerAction::kCancel);
      break;
    case XI_RawKeyPress:
      if (escape_keycode_ != 0 && raw->detail == escape_keycode_) report(PointerAction::kCancel);
      break;
  }
  XFreeEventData(display_, &cookie);
}

// Raw events carry no position: the pointer is asked where it is now.
QPoint PointerWatcher::Where() const {
  const PointerState pointer = QueryPointer(display_);
  return {pointer.x, pointer.y};
}

void PointerWatcher::ReadMappings() {
  escape_keycode_ = XKeysymToKeycode(display_, XK_Escape);
  unsigned char map[256];
  button_map_.assign(map, map + XGetPointerMapping(display_, map, sizeof map));
}

// Raw events name the physical button; a left-handed user's click is the
// button the pointer mapping makes button 1.
int PointerWatcher::LogicalButton(int physical) const {
  if (physical < 1 || physical > static_cast<int>(button_map_.size())) return physical;
  return button_map_[physical - 1];
}

}  // namespace kakikomi::hook
