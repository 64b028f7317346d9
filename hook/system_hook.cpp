#include "hook/system_hook.h"

#include <mutex>

#include <QCoreApplication>
#include <QObject>

#include "hook/link_server.h"

namespace kakikomi {
namespace {

// The receiver is read on the link's thread and set on the main thread;
// the mutex is held across each post, so that once UnSetAutoInputHook (or
// the receiver's destruction) has it, no event for that receiver is on its
// way.
std::mutex receiver_mutex;
QObject* receiver = nullptr;
QMetaObject::Connection receiver_gone;

void PostAutoInput(BrowserTab tab) {
  std::lock_guard lock(receiver_mutex);
  if (receiver) QCoreApplication::postEvent(receiver, new AutoInputEvent(tab));
}

void Forget() {
  std::lock_guard lock(receiver_mutex);
  receiver = nullptr;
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

}  // namespace kakikomi
