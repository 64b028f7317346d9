/*
 * Keeps the main program to one instance per user with an exclusive, non-blocking flock on the
 * file at LockPath. The lock is held for as long as the SingleInstance returned by Acquire lives,
 * and closing its descriptor in the destructor releases it. WaitForProcessEnd waits for another
 * process to exit, through a pidfd where the kernel offers one and by polling kill(pid, 0)
 * otherwise.
 */
#include "app/main/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace kakikomi::app {

constexpr const char* kLockName = "Kazaguruma.HOSHIZORA";

std::string SingleInstance::LockPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::string(runtime) + "/" + kLockName;
  // Without a runtime folder, the uid in the name keeps users sharing /tmp apart; uid 1000 gives a
  // name ending in -1000.
  return "/tmp/" + std::string(kLockName) + "-" + std::to_string(getuid());
}

std::unique_ptr<SingleInstance> SingleInstance::Acquire() {
  // O_NOFOLLOW: in /tmp another user could have placed a link there.
  const int fd = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  // LOCK_NB makes a held lock fail at once instead of waiting, which is how a second start learns
  // that another one runs.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<SingleInstance>(new SingleInstance(fd));
}

SingleInstance::~SingleInstance() { close(fd_); }

bool WaitForProcessEnd(long pid, int timeout_ms) {
  if (pid <= 0) return true;
#ifdef SYS_pidfd_open
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (fd >= 0) {
    pollfd ended{fd, POLLIN, 0};
    int ready;
    do {
      ready = poll(&ended, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    close(fd);
    return ready > 0;
  }
  // ESRCH means there is no such process, so it counts as ended.
  if (errno == ESRCH) return true;
#endif
  // Kernels without process descriptors: look every 50 ms.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // EPERM means the process exists but cannot be signalled by this user, so it still counts as
  // running.
  while (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace kakikomi::app
