// The relay host's work: every frame from the browser goes to the main
// program's socket and every frame from the socket goes to the browser,
// unchanged; what they mean is for the two ends. While the main program is
// not running the relay sleeps: it connects when the browser sends
// something or when the socket appears in the runtime folder, and only
// where it cannot watch that folder does it try again after a long pause.
#pragma once

#include <string>

#include "bridge/frame_reader.h"

namespace kakikomi::bridge {

class FrameRelay {
 public:
  FrameRelay(int browser_in, int browser_out, std::string socket_path);
  ~FrameRelay();
  FrameRelay(const FrameRelay&) = delete;
  FrameRelay& operator=(const FrameRelay&) = delete;

  // Runs until the browser's end closes or its stream breaks.
  void Run();

 private:
  bool Connected() const { return socket_ >= 0; }
  bool TryConnect();
  void Disconnect(const std::string& reason);
  // False when the browser's stream has ended.
  bool FromBrowser();
  void FromProgram();
  // True when the socket's name came up among the folder's changes.
  bool SocketAppeared();

  int browser_in_, browser_out_;
  std::string socket_path_;
  int socket_ = -1;
  int watch_ = -1;  // inotify on the runtime folder, -1 where unavailable
  FrameReader from_browser_;
  FrameReader from_program_;
};

}  // namespace kakikomi::bridge
