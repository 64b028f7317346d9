// What `hakobune uninstall` removes: the browsers' host manifests, the data
// files (profiles and clipboard texts) and the stored settings.
#pragma once

#include <string>

namespace kakikomi::app {

// What the user is told when the clean-up fails; `running`: because the
// program runs (it would write back what is removed).
std::string UninstallFailureMessage(bool running);

// Runs every step even when one fails; false when anything could not be
// removed. `config_home` is where the browsers keep their folders.
bool RunUninstallCleanup(const std::string& config_home, const std::string& home = {});

}  // namespace kakikomi::app
