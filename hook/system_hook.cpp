#include "hook/system_hook.h"

#include <mutex>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace kakikomi {
namespace {

// Not yet wired to the browser link: the receiver is only kept.
std::mutex receiver_mutex;
QPointer<QObject> receiver;

}  // namespace

void CSystemHook::SetAutoInputHook(QObject* target, int /*browser_version*/) {
  std::lock_guard lock(receiver_mutex);
  receiver = target;
}

void CSystemHook::UnSetAutoInputHook() {
  std::lock_guard lock(receiver_mutex);
  receiver = nullptr;
}

}  // namespace kakikomi
