// Registers the quick-input host with the browsers: one native messaging
// host manifest per browser whose per-user folder exists, naming the
// installed host by its absolute path and letting only this extension
// start it. Unregistering removes the manifests again.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kakikomi::bridge {

// Chromium-family browsers keep their per-user folder below the
// configuration home and name the extension by origin; Firefox keeps its
// folder below the home folder and names the extension by its id.
enum class BrowserKind { kChromium, kFirefox };

// A browser and its per-user folder.
struct BrowserFolder {
  const char* browser;
  const char* folder;
  BrowserKind kind = BrowserKind::kChromium;
};

// The browsers whose manifests we write.
extern const std::vector<BrowserFolder> kBrowserFolders;

class NativeHostInstaller {
 public:
  struct Outcome {
    std::string browser;
    std::string manifest_path;
    bool done = false;
  };

  // `config_home` is where the Chromium-family browsers keep their
  // per-user folders ($XDG_CONFIG_HOME, by default ~/.config), `home` where
  // Firefox keeps ~/.mozilla; without a home Firefox is left out.
  explicit NativeHostInstaller(std::string config_home, std::string home = {})
      : config_home_(std::move(config_home)), home_(std::move(home)) {}
  // The installer for the user running this program, every browser included.
  static NativeHostInstaller ForThisUser();
  static std::string DefaultConfigHome();
  static std::string DefaultHome();

  // The manifest for the quick-input host at `host_path` (absolute).
  static nlohmann::json Manifest(const std::string& host_path,
                                 BrowserKind kind = BrowserKind::kChromium);
  // The manifest for the relay to the main program at `relay_path`.
  static nlohmann::json RelayManifest(const std::string& relay_path,
                                      BrowserKind kind = BrowserKind::kChromium);

  // Writes the manifests into every browser folder that exists; browsers
  // that are not installed get nothing. Paths must be absolute; without a
  // relay path only quick input is registered.
  std::vector<Outcome> Register(const std::string& host_path,
                                const std::string& relay_path = {}) const;
  // Removes both manifests wherever they are; other files stay. With
  // `keep_relay` only quick input goes: the main program still needs the relay.
  std::vector<Outcome> Unregister(bool keep_relay = false) const;

 private:
  // The folder below which the browser looks for the manifests, or nothing
  // where its base folder is unknown.
  std::string BrowserPath(const BrowserFolder& browser) const;
  // Whether the browser has run for this user.
  bool HasRun(const BrowserFolder& browser) const;

  std::string config_home_;
  std::string home_;
};

}  // namespace kakikomi::bridge
