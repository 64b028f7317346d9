// The main program's command line: the restart's "/waitterminate PID", the
// uninstaller's "uninstall", and --home DIR as the kakikomi command has it.
#pragma once

#include <string>
#include <vector>

namespace kakikomi::app {

struct StartOptions {
  long wait_pid = 0;  // a process to wait for before starting; 0 = none
  bool uninstall = false;
  std::string home;   // where the stores live instead of the user's folders
  std::string error;  // one line when the command line cannot be used
};

// `args` without the program name.
StartOptions ParseCommandLine(const std::vector<std::string>& args);

}  // namespace kakikomi::app
