// The main program's part in the browsers: registering quick input (hayate,
// installed beside this program) and the relay to this program with them,
// and removing quick input again. The same installer and program checks as
// `kakikomi browser register` do the work.
#pragma once

#include <string>
#include <vector>

namespace kakikomi::app {

enum class RegistrationResult {
  kDone,       // every installed browser was told
  kNoBrowser,  // no browser has its folder yet: nobody could be told
  kNoProgram,  // hayate is not installed beside this program
  kFailed,     // some browser folder could not be written (see `failed`)
};

struct Registration {
  RegistrationResult result = RegistrationResult::kDone;
  std::vector<std::string> failed;  // manifests that could not be written or removed
};

// `program_folder` holds hayate and hakobune-bridge; `config_home` is where
// the Chromium-family browsers keep their per-user folders, `home` where
// Firefox keeps ~/.mozilla (empty: Firefox is left out).
Registration RegisterQuickInput(const std::string& program_folder, const std::string& config_home,
                                const std::string& home = {});
// Removes quick input only: automatic input still reaches the main program.
Registration UnregisterQuickInput(const std::string& config_home, const std::string& home = {});

// The same for this program's folder and the user's configuration home.
Registration RegisterBrowserIntegration();
Registration UnregisterBrowserIntegration();

}  // namespace kakikomi::app
