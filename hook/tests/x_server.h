// An Xvfb server of the test's own on a free display, and fake input into it
// through XTest, for the clipboard hook's tests.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace kakikomi::hook::testing {

class XvfbServer {
 public:
  // display() stays empty when Xvfb is missing or did not come up.
  // `options` go to Xvfb, such as {"-extension", "XTEST"} to turn one off.
  explicit XvfbServer(const std::vector<std::string>& options = {}) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    // Only the write end goes to Xvfb, which writes the display number there.
    const int report_fd = fcntl(ready[1], F_DUPFD, 3);
    close(ready[1]);
    const std::string fd = std::to_string(report_fd);
    // -noreset: the server would otherwise reset when its last client goes,
    // and a test connecting during that reset finds no server.
    std::vector<const char*> argv = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp",      "-noreset"};
    for (const std::string& option : options) argv.push_back(option.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(report_fd);
    if (failed) {
      pid_ = -1;
      close(ready[0]);
      return;
    }
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (c == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The user's hand: every call has reached the server when it returns.
class FakeInput {
 public:
  explicit FakeInput(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
  ~FakeInput() {
    if (display_) XCloseDisplay(display_);
  }
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  bool ok() const { return display_ != nullptr; }
  void MoveTo(int x, int y) { Done(XTestFakeMotionEvent(display_, -1, x, y, CurrentTime)); }
  void Press(unsigned int button) { Done(XTestFakeButtonEvent(display_, button, True, 0)); }
  void Release(unsigned int button) { Done(XTestFakeButtonEvent(display_, button, False, 0)); }
  void Click(unsigned int button) {
    Press(button);
    Release(button);
  }
  // As a left-handed user sets it up, or back.
  bool SwapLeftAndRight(bool swapped) {
    unsigned char map[256];
    const int count = XGetPointerMapping(display_, map, sizeof map);
    if (count < 3) return false;
    map[0] = swapped ? 3 : 1;
    map[2] = swapped ? 1 : 3;
    const bool done = XSetPointerMapping(display_, map, count) == MappingSuccess;
    XSync(display_, False);
    return done;
  }
  void Tap(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    XTestFakeKeyEvent(display_, code, True, 0);
    Done(XTestFakeKeyEvent(display_, code, False, 0));
  }

 private:
  void Done(int) { XSync(display_, False); }
  Display* display_;
};

}  // namespace kakikomi::hook::testing
