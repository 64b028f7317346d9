// CSystemHook: the outside hook library's entry points for the main dialog.
// While the auto-input hook is set, every top-level page that finishes
// loading in a connected browser is posted to the receiver as an
// AutoInputEvent (message 34403) naming its tab.
#pragma once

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

  explicit AutoInputEvent(BrowserTab tab) : QEvent(kType), tab_(tab) {}
  BrowserTab tab() const { return tab_; }

 private:
  BrowserTab tab_;
};

class PointerEvent : public QEvent {  // type is one of the three numbers above
 public:
  PointerEvent(int message, QPoint global_position);
  QPoint globalPosition() const;

 private:
  QPoint global_position_;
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

  // Starts watching the pointer system-wide (X11, XInput 2 raw events, no grab) and posts
  // PointerEvents: 34406 on every left-button PRESS anywhere (to palette and tag window),
  // 34620 on pointer motion (to the tag window), 34480 on a right-button press or Escape
  // (to the palette). Returns false, posting nothing, where the pointer cannot be watched (no X11
  // display, no XInput 2): the palette then offers drag and drop. Replaces an earlier hook.
  static bool SetClipBoardHook(QObject* palette, QObject* tag_window);
  static void UnSetClipBoardHook();  // no more events; harmless when none is set
  // Presses Control down, V down, V up, Control up with XTest into whatever window has the focus,
  // after the pointer buttons are released. Blocking: call it from a short worker thread.
  // Returns false where it cannot (no X11 display or no XTest).
  static bool PasteClipboard();
};

}  // namespace kakikomi
