/*
 * Opens both ends of the per-user Unix socket between the main program and the relay hosts, and
 * writes to such a socket with a deadline. AddressOf turns a path into a socket address and
 * refuses what would not fit; RelaySocketPath, ConnectRelaySocket and ListenRelaySocket all rely
 * on it. The connecting side asks the kernel for the peer's credentials and refuses a listener of
 * another effective user. The listening side probes any socket file already there, then binds
 * under a temporary name, restricts it and renames it into place. WriteAll sends without SIGPIPE
 * and waits for room until its deadline.
 */
#include "bridge/relay_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "bridge/bridge_log.h"
#include "bridge/bridge_shared.h"

namespace kakikomi::bridge {
namespace {

bool AddressOf(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  // The path needs room for its terminating NUL, so a path as long as the array itself is refused.
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

bool ConnectTo(int fd, const sockaddr_un& address) {
  for (;;) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    // Only an interrupted connect is retried; any other failure, such as nothing listening,
    // returns false.
    if (errno != EINTR) return false;
  }
}

}  // namespace

std::string RelaySocketPath() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  // An unset or relative runtime folder gives no path; an empty value does too, since its first
  // character is then the NUL.
  if (!folder || folder[0] != '/') return {};
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += kRelaySocketName;
  sockaddr_un address;
  // Checking the length here lets callers get an empty path rather than one no socket could bind.
  return AddressOf(path, &address) ? path : std::string();
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  // A credential answer of the wrong size counts as not the same user.
  return size == sizeof credentials && credentials.uid == geteuid();
}

int ConnectRelaySocket(const std::string& path) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return -1;
  const int fd = NewSocket();
  if (fd < 0) return -1;
  if (!ConnectTo(fd, address)) {
    close(fd);
    return -1;
  }
  if (!PeerIsSameUser(fd)) {
    LogReason("refused a socket that another user holds: " + path);
    close(fd);
    return -1;
  }
  return fd;
}

int ListenRelaySocket(const std::string& path, std::string* reason) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) {
    *reason = "no usable runtime folder ($XDG_RUNTIME_DIR)";
    return -1;
  }
  struct stat existing;
  if (lstat(path.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) {
      *reason = path + " exists and is not a socket";
      return -1;
    }
    const int probe = NewSocket();
    // A socket file nobody answers on is taken as left by a program that has gone, and the rename
    // below replaces it.
    const bool live = probe >= 0 && ConnectTo(probe, address);
    if (probe >= 0) close(probe);
    if (live) {
      *reason = "another program listens at " + path;
      return -1;
    }
  }

  // Bound and made private under a name of its own, then renamed into
  // place: nobody connects before it is private and listening.
  const std::string temporary = path + "." + std::to_string(getpid());
  sockaddr_un bound;
  if (!AddressOf(temporary, &bound)) {
    *reason = "the socket path is too long";
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    *reason = std::string("no socket: ") + std::strerror(errno);
    return -1;
  }
  // Clears a leftover of that temporary name, which would make bind fail.
  unlink(temporary.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0 ||
      chmod(temporary.c_str(), 0600) != 0 || listen(fd, 16) != 0 ||
      rename(temporary.c_str(), path.c_str()) != 0) {
    *reason = "cannot listen at " + path + ": " + std::strerror(errno);
    // Whichever step failed, the temporary name is removed so no stray socket file stays behind.
    unlink(temporary.c_str());
    close(fd);
    return -1;
  }
  return fd;
}

unsigned long FileInode(const std::string& path) {
  struct stat info;
  // 0 also stands for "no file", so a listener comparing inodes treats a vanished file as not its
  // own.
  return lstat(path.c_str(), &info) == 0 ? static_cast<unsigned long>(info.st_ino) : 0;
}

bool WriteAll(int fd, const std::string& bytes, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  struct stat info;
  // Only a socket can take send with MSG_NOSIGNAL and MSG_DONTWAIT; anything else goes through
  // plain write.
  const bool is_socket = fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        is_socket ? send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT)
                  : write(fd, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      done += static_cast<size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    // A zero return, or EAGAIN from a full buffer, falls through to waiting for room.
    if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // With a 500 ms timeout, once 500 ms have passed with bytes still unsent the write fails, part
    // of the message already gone.
    if (left <= 0) return false;
    pollfd writable{fd, POLLOUT, 0};
    if (poll(&writable, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    // An error or hang-up on the descriptor means the reader has gone, so waiting longer is
    // pointless.
    if (writable.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
  }
  return true;
}

}  // namespace kakikomi::bridge
