/*
 * Lets a second start ask the running instance to show its window, over a local socket at
 * ShowRequestPath. AskRunningInstanceToShow connects there and waits for a one-byte answer.
 * ShowRequestListener, owned by the running program, listens there, and a QSocketNotifier calls
 * Accept whenever a connection waits. Each accepted same-user connection runs on_show and then
 * writes kShown back, which is what makes the asker return true. BringToFront restores and raises
 * a window, preferring an open visible modal one.
 */
#include "app/main/show_request.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include "app/main/single_instance.h"
#include "bridge/bridge_log.h"
#include "bridge/relay_socket.h"

namespace kakikomi::app {
namespace {

constexpr int kAskAttempts = 20;
constexpr int kAskPauseMs = 100;
constexpr int kAnswerTimeoutMs = 2000;
constexpr char kShown = '1';

bool AnsweredOn(int fd) {
  // Splits the 2000 ms timeout into 2 s and 0 µs for SO_RCVTIMEO, so a running program that never
  // answers makes the read fail after two seconds instead of blocking.
  timeval wait{kAnswerTimeoutMs / 1000, (kAnswerTimeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char answer = 0;
  // False on timeout, on a closed connection, or on any byte other than kShown.
  return read(fd, &answer, 1) == 1 && answer == kShown;
}

}  // namespace

std::string ShowRequestPath() { return SingleInstance::LockPath() + ".show"; }

bool AskRunningInstanceToShow() {
  // The running program takes its lock a moment before it listens.
  for (int attempt = 0; attempt < kAskAttempts; ++attempt) {
    // Up to 20 connects, 100 ms apart, give the running program about two seconds to start
    // listening. The first connect that succeeds decides the result, whether or not it is
    // answered.
    const int fd = bridge::ConnectRelaySocket(ShowRequestPath());
    if (fd >= 0) {
      const bool answered = AnsweredOn(fd);
      close(fd);
      return answered;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kAskPauseMs));
  }
  return false;
}

ShowRequestListener::ShowRequestListener(std::function<void()> on_show)
    : on_show_(std::move(on_show)) {
  std::string reason;
  const std::string path = ShowRequestPath();
  fd_ = bridge::ListenRelaySocket(path, &reason);
  if (fd_ < 0) {
    bridge::LogReason("a second start cannot reach this one: " + reason);
    return;
  }
  // The inode is kept so the destructor can tell whether the socket file at the path is still this
  // listener's.
  inode_ = bridge::FileInode(path);
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
}

ShowRequestListener::~ShowRequestListener() {
  // The notifier is destroyed before the descriptor it watches is closed.
  notifier_.reset();
  if (fd_ < 0) return;
  close(fd_);
  // Only our own socket file: a program started since may have its own there.
  const std::string path = ShowRequestPath();
  if (bridge::FileInode(path) == inode_) unlink(path.c_str());
}

void ShowRequestListener::Accept() {
  for (;;) {
    // Loops until accept4 fails, so every connection already queued is served in one activation.
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // A connection from another user is closed without calling on_show_ or answering, so its asker
    // gets false.
    if (bridge::PeerIsSameUser(fd)) {
      bridge::Trace("a second start asks for the window");
      if (on_show_) on_show_();
      bridge::WriteAll(fd, std::string(1, kShown), kAnswerTimeoutMs);
    }
    close(fd);
  }
}

void BringToFront(QWidget* window) {
  QWidget* target = QApplication::activeModalWidget();
  if (!target || !target->isVisible()) target = window;
  if (!target || !target->isVisible()) return;
  target->setWindowState((target->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  target->show();
  target->raise();
  target->activateWindow();
}

}  // namespace kakikomi::app
