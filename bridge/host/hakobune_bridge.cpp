// hakobune-bridge: the relay host. The extension starts it when the browser
// starts and keeps it connected; it moves frames between the browser and the
// running main program's socket until the browser closes its end.
#include <signal.h>
#include <unistd.h>

#include <string>

#include "bridge/bridge_log.h"
#include "bridge/frame_relay.h"
#include "bridge/host_caller.h"
#include "bridge/native_messaging.h"
#include "bridge/relay_socket.h"

int main(int argc, char** argv) {
  using namespace kakikomi::bridge;
  SetLogName("hakobune-bridge");
  // A side that has gone shows up as a failed write, not as a signal.
  signal(SIGPIPE, SIG_IGN);

  // The browser names the extension that started us; only ours may.
  if (const std::string caller = ForeignCaller(argc, argv); !caller.empty()) {
    LogReason("refused a start by " + caller);
    return 0;
  }
  // stdout is the message stream; anything else printed there would break it.
  const int stream_out = dup(STDOUT_FILENO);
  if (stream_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 0;

  // The first word tells the extension that the relay runs: a host that
  // ends before it could not be started, which the user is told of.
  if (!WriteAll(stream_out, FrameMessage(R"({"type":"relay"})"), 10'000)) return 0;

  const std::string socket_path = RelaySocketPath();
  if (socket_path.empty()) LogReason("no runtime folder ($XDG_RUNTIME_DIR): relaying nothing");
  FrameRelay relay(STDIN_FILENO, stream_out, socket_path);
  relay.Run();
  return 0;
}
