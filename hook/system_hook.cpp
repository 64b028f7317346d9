#include "hook/system_hook.h"

#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QObject>

#include "hook/key_paste.h"
#include "hook/link_server.h"
#include "hook/pointer_watcher.h"

namespace kakikomi {
namespace {

// The receiver is read on the link's thread and set on the main thread;
// the mutex is held across each post, so that once UnSetAutoInputHook (or
// the receiver's destruction) has it, no event for that receiver is on its
// way.
std::mutex receiver_mutex;
QObject* receiver = nullptr;
QMetaObject::Connection receiver_gone;

void PostAutoInput(BrowserTab tab, const std::string& url) {
  std::lock_guard lock(receiver_mutex);
  if (receiver) QCoreApplication::postEvent(receiver, new AutoInputEvent(tab, url));
}

void Forget() {
  std::lock_guard lock(receiver_mutex);
  receiver = nullptr;
}

// The clipboard hook's receivers, locked the same way: read on the pointer
// watcher's thread, set on the main thread.
std::mutex clip_mutex;
QObject* palette = nullptr;
QObject* tag_window = nullptr;
QMetaObject::Connection palette_gone;
QMetaObject::Connection tag_window_gone;

// Set and unset come from the main thread; the lock only keeps two callers
// from starting two watchers. Declared after clip_mutex, so that at exit a
// watcher still running is stopped while the mutex still exists.
std::mutex watcher_mutex;
std::unique_ptr<hook::PointerWatcher> watcher;

void PostPointer(hook::PointerAction action, QPoint position) {
  std::lock_guard lock(clip_mutex);
  auto post = [position](QObject* to, int message) {
    if (to) QCoreApplication::postEvent(to, new PointerEvent(message, position));
  };
  switch (action) {
    case hook::PointerAction::kClick:
      post(palette, kClipClickMessage);
      post(tag_window, kClipClickMessage);
      break;
    case hook::PointerAction::kCancel:
      post(palette, kClipCancelMessage);
      break;
    case hook::PointerAction::kMove:
      post(tag_window, kClipMoveMessage);
      break;
  }
}

void ForgetClipReceiver(QObject* gone) {
  std::lock_guard lock(clip_mutex);
  if (palette == gone) palette = nullptr;
  if (tag_window == gone) tag_window = nullptr;
}

void DropPendingPointerEvents(QObject* receiver) {
  if (!receiver) return;
  for (int message : {kClipClickMessage, kClipCancelMessage, kClipMoveMessage})
    QCoreApplication::removePostedEvents(receiver, message);
}

void SetClipReceivers(QObject* new_palette, QObject* new_tag_window) {
  std::lock_guard lock(clip_mutex);
  // A click posted just before the hook went must not paste after it.
  DropPendingPointerEvents(palette);
  DropPendingPointerEvents(tag_window);
  QObject::disconnect(palette_gone);
  QObject::disconnect(tag_window_gone);
  palette = new_palette;
  tag_window = new_tag_window;
  auto watch = [](QObject* target) {
    if (!target) return QMetaObject::Connection();
    return QObject::connect(target, &QObject::destroyed, [target] { ForgetClipReceiver(target); });
  };
  palette_gone = watch(new_palette);
  tag_window_gone = watch(new_tag_window);
}

}  // namespace

void CSystemHook::SetAutoInputHook(QObject* target, int /*browser_version*/) {
  hook::LinkServer& server = hook::TheLinkServer();
  server.SetLoadedHandler(PostAutoInput);
  {
    std::lock_guard lock(receiver_mutex);
    QObject::disconnect(receiver_gone);
    receiver = target;
    if (target) receiver_gone = QObject::connect(target, &QObject::destroyed, [] { Forget(); });
  }
  server.Open();
  server.SetAutoInput(true);
}

void CSystemHook::UnSetAutoInputHook() {
  {
    std::lock_guard lock(receiver_mutex);
    QObject::disconnect(receiver_gone);
    receiver = nullptr;
  }
  hook::TheLinkServer().SetAutoInput(false);
}

bool CSystemHook::SetClipBoardHook(QObject* new_palette, QObject* new_tag_window) {
  std::lock_guard lock(watcher_mutex);
  watcher.reset();
  SetClipReceivers(new_palette, new_tag_window);
  watcher = hook::PointerWatcher::Start(PostPointer);
  if (!watcher) SetClipReceivers(nullptr, nullptr);
  return watcher != nullptr;
}

void CSystemHook::UnSetClipBoardHook() {
  std::lock_guard lock(watcher_mutex);
  watcher.reset();
  SetClipReceivers(nullptr, nullptr);
}

bool CSystemHook::PasteClipboard() { return hook::PressControlV(); }

}  // namespace kakikomi
