// The per-user socket between the main program and the relay hosts: where
// it lives, how each side opens it, and the check that the other side is
// the same user. Sockets here never raise SIGPIPE.
#pragma once

#include <string>

namespace kakikomi::bridge {

// $XDG_RUNTIME_DIR/hakobune-bridge.sock; empty when the runtime folder is
// not set, not absolute, or the path is too long for a socket address.
std::string RelaySocketPath();

// True when the process at the other end of `fd` runs as this user.
bool PeerIsSameUser(int fd);

// A connected socket (close-on-exec, blocking) to the program listening at
// `path`, or -1: nothing listens there, or another user does.
int ConnectRelaySocket(const std::string& path);

// A listening socket (close-on-exec, non-blocking) at `path`, readable and
// writable by this user only, or -1 with the reason. A socket file left by a
// program that has gone is replaced; a live one is not. The file appears
// under its name only once it accepts connections, so that a relay woken by
// its creation can connect at once.
int ListenRelaySocket(const std::string& path, std::string* reason);

// The inode of the file at `path` (0 when there is none): a listener removes
// its socket file at the end only while it is still its own.
unsigned long FileInode(const std::string& path);

// Writes all of `bytes`; false when the other side has gone. On a socket
// (and on a non-blocking pipe) it waits at most `timeout_ms` for the other
// side to take them; a blocking pipe waits as long as its reader takes.
bool WriteAll(int fd, const std::string& bytes, int timeout_ms);

}  // namespace kakikomi::bridge
