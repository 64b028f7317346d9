// CSystemHook: the outside hook library's entry points for the main dialog.
// While the auto-input hook is set, every top-level page that finishes
// loading in a connected browser is posted to the receiver as an
// AutoInputEvent (message 34403) naming its tab. While the clipboard hook is
// set, the pointer's clicks and moves anywhere on the screen are posted to
// the clipboard palette and its tag window as PointerEvents.
#pragma once

#include <string>

#include <QEvent>
#include <QPoint>

#include "hook/browser_tab.h"

class QObject;

namespace kakikomi {

inline constexpr int kAutoInputMessage = 34403;
inline constexpr int kClipClickMessage = 34406;  // hook -> palette and tag window: the user clicked
inline constexpr int kClipCancelMessage = 34480;  // hook -> palette: right button or Escape
inline constexpr int kClipMoveMessage = 34620;    // hook -> tag window: pointer moved to (x, y)

class AutoInputEvent : public QEvent {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(kAutoInputMessage);

  explicit AutoInputEvent(BrowserTab tab, std::string url = {})
      : QEvent(kType), tab_(tab), url_(std::move(url)) {}
  BrowserTab tab() const { return tab_; }
  // The loaded page's address as the browser reported it.
  const std::string& url() const { return url_; }

 private:
  BrowserTab tab_;
  std::string url_;
};

// The type is one of the three clipboard messages above. The position is in
// the X screen's pixels, as the pointer was when the event was handled.
class PointerEvent : public QEvent {
 public:
  PointerEvent(int message, QPoint global_position)
      : QEvent(static_cast<QEvent::Type>(message)), position_(global_position) {}
  QPoint globalPosition() const { return position_; }

 private:
  QPoint position_;
};

class CSystemHook {
 public:
  // From now on posts an AutoInputEvent to `receiver` for each page to be
  // filled. Opens the browser link when it is not open yet. The browser
  // version is kept for callers; every connected browser reports.
  static void SetAutoInputHook(QObject* receiver, int browser_version);
  // No more events; harmless when no hook is set. Call before the receiver
  // is destroyed.
  static void UnSetAutoInputHook();

  // Starts watching the pointer system-wide (X11, XInput 2 raw events, no
  // grab) and posts PointerEvents: kClipClickMessage on every left-button
  // press anywhere, the palette's own window included (to palette and tag
  // window), kClipMoveMessage on pointer motion (to the tag window),
  // kClipCancelMessage on a right-button press or Escape (to the palette).
  // Returns false, posting nothing, where the pointer cannot be watched (no
  // X11 display, no XInput 2, a Wayland session): the palette then offers
  // drag and drop. Replaces an earlier hook. Either receiver may be null; a
  // receiver that is destroyed gets nothing more.
  static bool SetClipBoardHook(QObject* palette, QObject* tag_window);
  // No more events once it returns; harmless when none is set.
  static void UnSetClipBoardHook();
  // Presses Control down, V down, V up, Control up with XTest into whatever
  // window has the focus, after the pointer buttons are released. Blocking:
  // call it from a short worker thread. Returns false where it cannot (no
  // X11 display, no XTest, a Wayland session, or a button still held after
  // a few seconds).
  static bool PasteClipboard();
};

}  // namespace kakikomi
