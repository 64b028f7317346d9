// Registers the quick-input host with the browsers: one native messaging
// host manifest per browser that has run or is installed, naming the
// installed host by its absolute path and letting only our extensions start
// it. Where the package's system-wide manifests already name the same
// programs nothing is written. Unregistering removes the per-user manifests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/browser_places.h"

namespace kakikomi::bridge {

class NativeHostInstaller {
 public:
  struct Outcome {
    std::string browser;
    std::string manifest_path;
    bool done = false;
    // The system-wide manifest already names the program: nothing was written.
    bool system_wide = false;
  };

  explicit NativeHostInstaller(UserPlaces places) : places_(std::move(places)) {}
  // Only the per-user folders below `config_home` (the Chromium family) and
  // `home` (Firefox; empty leaves it out), for browsers that have run.
  explicit NativeHostInstaller(std::string config_home, std::string home = {})
      : places_{std::move(config_home), std::move(home), {}, {}} {}
  // The installer for the user running this program, every browser included.
  static NativeHostInstaller ForThisUser();

  // The manifest for the quick-input host at `host_path` (absolute).
  static nlohmann::json Manifest(const std::string& host_path,
                                 BrowserKind kind = BrowserKind::kChromium);
  // The manifest for the relay to the main program at `relay_path`.
  static nlohmann::json RelayManifest(const std::string& relay_path,
                                      BrowserKind kind = BrowserKind::kChromium);

  // Writes the manifests for every browser that has run or is installed,
  // making its folder where the browser has never been started. Paths must
  // be absolute; without a relay path only quick input is registered.
  std::vector<Outcome> Register(const std::string& host_path,
                                const std::string& relay_path = {}) const;
  // Removes both per-user manifests wherever they are; other files stay.
  // With `keep_relay` only quick input goes: the main program still needs
  // the relay.
  std::vector<Outcome> Unregister(bool keep_relay = false) const;

 private:
  UserPlaces places_;
};

}  // namespace kakikomi::bridge
