// CHakobuneApp: the main program's start - the restart's wait, the
// uninstaller's clean-up, the single-instance lock - and the run of the main
// dialog, which ends the program when it ends.
#pragma once

#include "app/main/command_line.h"

namespace kakikomi::app {

inline constexpr int kRestartWaitMs = 10'000;

class CHakobuneApp {
 public:
  // Runs the program inside the QApplication the caller made; returns the
  // process's exit status.
  int InitInstance(const StartOptions& options);
};

}  // namespace kakikomi::app
