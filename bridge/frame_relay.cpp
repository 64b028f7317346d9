#include "bridge/frame_relay.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "bridge/bridge_log.h"
#include "bridge/bridge_shared.h"
#include "bridge/native_messaging.h"
#include "bridge/relay_socket.h"

namespace kakikomi::bridge {
namespace {

constexpr size_t kChunk = 64 * 1024;
// The main program reads its socket on a thread of its own; one that takes
// no frame for this long is stuck and is let go.
constexpr int kProgramWriteMilliseconds = 5000;

}  // namespace

FrameRelay::FrameRelay(int browser_in, int browser_out, std::string socket_path)
    : browser_in_(browser_in),
      browser_out_(browser_out),
      socket_path_(std::move(socket_path)),
      from_browser_(kMaxMessageFromBrowser),
      from_program_(kMaxMessageFromBrowser) {
  if (socket_path_.empty()) return;
  watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  const std::string folder = std::filesystem::path(socket_path_).parent_path().string();
  if (watch_ >= 0 && inotify_add_watch(watch_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    close(watch_);
    watch_ = -1;
  }
}

FrameRelay::~FrameRelay() {
  if (socket_ >= 0) close(socket_);
  if (watch_ >= 0) close(watch_);
}

bool FrameRelay::TryConnect() {
  if (Connected()) return true;
  if (socket_path_.empty()) return false;
  socket_ = ConnectRelaySocket(socket_path_);
  if (socket_ < 0) return false;
  from_program_ = FrameReader(kMaxMessageFromBrowser);
  LogReason("connected to the main program");
  return true;
}

void FrameRelay::Disconnect(const std::string& reason) {
  if (!Connected()) return;
  close(socket_);
  socket_ = -1;
  LogReason(reason);
}

bool FrameRelay::FromBrowser() {
  char chunk[kChunk];
  const ssize_t got = read(browser_in_, chunk, sizeof chunk);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) return false;
  from_browser_.Append(chunk, static_cast<size_t>(got));
  std::string body;
  for (;;) {
    switch (from_browser_.Next(&body)) {
      case FrameReader::Status::kNeedMore:
        return true;
      case FrameReader::Status::kBroken:
        LogReason("a message of " + std::to_string(from_browser_.refused_length()) +
                  " bytes is over the limit");
        return false;
      case FrameReader::Status::kFrame:
        break;
    }
    // A report while the main program is not running is dropped: there is
    // nobody to fill the page.
    if (!TryConnect()) continue;
    if (!WriteAll(socket_, FrameMessage(body), kProgramWriteMilliseconds))
      Disconnect("the main program took no message; let go");
  }
}

void FrameRelay::FromProgram() {
  char chunk[kChunk];
  const ssize_t got = read(socket_, chunk, sizeof chunk);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    Disconnect("the main program has gone");
    return;
  }
  from_program_.Append(chunk, static_cast<size_t>(got));
  std::string body;
  for (;;) {
    switch (from_program_.Next(&body)) {
      case FrameReader::Status::kNeedMore:
        return;
      case FrameReader::Status::kBroken:
        Disconnect("the main program sent a message over the limit");
        return;
      case FrameReader::Status::kFrame:
        break;
    }
    // The browser ends a host that sends it more than 1 MB at once; such a
    // request is dropped and its sender's wait runs out.
    if (body.size() > kMaxMessageToBrowser) {
      LogReason("dropped a request of " + std::to_string(body.size()) + " bytes");
      continue;
    }
    WriteAll(browser_out_, FrameMessage(body), kProgramWriteMilliseconds);
  }
}

bool FrameRelay::SocketAppeared() {
  const std::string name = std::filesystem::path(socket_path_).filename().string();
  alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
  bool appeared = false;
  for (;;) {
    const ssize_t got = read(watch_, events, sizeof events);
    if (got <= 0) return appeared;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && name == event->name) appeared = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

void FrameRelay::Run() {
  TryConnect();
  for (;;) {
    pollfd fds[3] = {{browser_in_, POLLIN, 0}, {watch_, POLLIN, 0}, {socket_, POLLIN, 0}};
    // Without a folder watch the only wake-up besides the browser is a
    // long, fixed pause.
    const int timeout = Connected() || watch_ >= 0 ? -1 : kRelayRetryMilliseconds;
    const int ready = poll(fds, 3, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready == 0) {
      TryConnect();
      continue;
    }
    if (fds[2].revents) FromProgram();
    if (fds[1].revents && SocketAppeared()) TryConnect();
    if (fds[0].revents && !FromBrowser()) return;
  }
}

}  // namespace kakikomi::bridge
