// A second start of the program brings the running one's window to the
// front instead of doing nothing: the running program listens on a socket
// beside its instance lock, reachable by this user only, and a connection
// there is the request.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace kakikomi::app {

inline constexpr const char* kAlreadyRunning = "応募手帖はすでに起動しています。";

// Where the running program listens: the instance lock's path + ".show".
std::string ShowRequestPath();

// Asks the running program to show its window; true once it has answered
// (it may take a moment to start listening, so this tries for a while).
bool AskRunningInstanceToShow();

// The running program's side: calls `on_show` on this thread for every
// request.
class ShowRequestListener : public QObject {
 public:
  explicit ShowRequestListener(std::function<void()> on_show);
  ~ShowRequestListener() override;
  bool listening() const { return fd_ >= 0; }

 private:
  void Accept();

  std::function<void()> on_show_;
  int fd_ = -1;
  unsigned long inode_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Shows `window` in front, restored if it was minimised; when a modal
// window of the program is open that one comes to the front instead.
void BringToFront(QWidget* window);

}  // namespace kakikomi::app
