// CSystemHook: the outside hook library's entry points for the main dialog.
// While the auto-input hook is set, every top-level page that finishes
// loading in a connected browser is posted to the receiver as an
// AutoInputEvent (message 34403) naming its tab.
#pragma once

#include <QEvent>

#include "hook/browser_tab.h"

class QObject;

namespace kakikomi {

inline constexpr int kAutoInputMessage = 34403;

class AutoInputEvent : public QEvent {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(kAutoInputMessage);

  explicit AutoInputEvent(BrowserTab tab) : QEvent(kType), tab_(tab) {}
  BrowserTab tab() const { return tab_; }

 private:
  BrowserTab tab_;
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
};

}  // namespace kakikomi
