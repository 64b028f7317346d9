// What `hakobune uninstall` removes: the browsers' host manifests, the data
// files (profiles and clipboard texts) and the stored settings.
#pragma once

#include <string>

namespace kakikomi::app {

// Runs every step even when one fails; false when anything could not be
// removed. `config_home` is where the browsers keep their folders.
bool RunUninstallCleanup(const std::string& config_home, const std::string& home = {});

}  // namespace kakikomi::app
