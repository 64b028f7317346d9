// The lock that keeps the main program to one instance per user: a flock on
// "Kazaguruma.HOSHIZORA" in the user's runtime folder, held while it runs.
#pragma once

#include <memory>
#include <string>

namespace kakikomi::app {

class SingleInstance {
 public:
  // Takes the lock; nullptr when another instance holds it or the lock file
  // cannot be opened.
  static std::unique_ptr<SingleInstance> Acquire();
  // Where the lock file lies: $XDG_RUNTIME_DIR, else a per-user name in /tmp.
  static std::string LockPath();

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

 private:
  explicit SingleInstance(int fd) : fd_(fd) {}
  int fd_;
};

// Waits up to `timeout_ms` for process `pid` to end; true once it has (or
// when there is no such process).
bool WaitForProcessEnd(long pid, int timeout_ms);

}  // namespace kakikomi::app
