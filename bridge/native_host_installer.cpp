#include "bridge/native_host_installer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "bridge/bridge_shared.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;

fs::path ManifestPath(const fs::path& browser_folder, BrowserKind kind, const char* host) {
  const char* hosts =
      kind == BrowserKind::kFirefox ? "native-messaging-hosts" : "NativeMessagingHosts";
  return browser_folder / hosts / (std::string(host) + ".json");
}

nlohmann::json ManifestFor(const char* name, const char* description, const std::string& path,
                           BrowserKind kind) {
  nlohmann::json manifest = {
      {"name", name},
      {"description", description},
      {"path", path},
      {"type", "stdio"},
  };
  if (kind == BrowserKind::kFirefox)
    manifest["allowed_extensions"] = {kGeckoExtensionId};
  else
    manifest["allowed_origins"] = {std::string("chrome-extension://") + kExtensionId + "/"};
  return manifest;
}

// Written beside the target and renamed over it, so that a browser starting
// at the same moment never reads half a manifest.
bool WriteWhole(const fs::path& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return false;
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

const std::vector<BrowserFolder> kBrowserFolders = {
    {"Chromium", "chromium"},
    {"Google Chrome", "google-chrome"},
    {"Google Chrome Beta", "google-chrome-beta"},
    {"Google Chrome Dev", "google-chrome-unstable"},
    {"Brave", "BraveSoftware/Brave-Browser"},
    {"Microsoft Edge", "microsoft-edge"},
    {"Microsoft Edge Beta", "microsoft-edge-beta"},
    {"Vivaldi", "vivaldi"},
    // Below the home folder whatever $XDG_CONFIG_HOME says.
    {"Firefox", ".mozilla", BrowserKind::kFirefox},
};

NativeHostInstaller NativeHostInstaller::ForThisUser() {
  return NativeHostInstaller(DefaultConfigHome(), DefaultHome());
}

std::string NativeHostInstaller::DefaultHome() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  return {};
}

std::string NativeHostInstaller::DefaultConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
  return {};
}

nlohmann::json NativeHostInstaller::Manifest(const std::string& host_path, BrowserKind kind) {
  return ManifestFor(kQuickInputHost, "応募手帖クイック入力", host_path, kind);
}

nlohmann::json NativeHostInstaller::RelayManifest(const std::string& relay_path, BrowserKind kind) {
  return ManifestFor(kRelayHost, "応募手帖", relay_path, kind);
}

std::string NativeHostInstaller::BrowserPath(const BrowserFolder& browser) const {
  const std::string& base = browser.kind == BrowserKind::kFirefox ? home_ : config_home_;
  if (base.empty()) return {};
  return (fs::path(base) / browser.folder).string();
}

bool NativeHostInstaller::HasRun(const BrowserFolder& browser) const {
  std::error_code error;
  const std::string folder = BrowserPath(browser);
  if (!folder.empty() && fs::is_directory(folder, error)) return true;
  // Newer Firefox keeps a new user's profiles in $XDG_CONFIG_HOME/mozilla
  // and never makes ~/.mozilla, yet reads the manifests only from there.
  return browser.kind == BrowserKind::kFirefox && !folder.empty() && !config_home_.empty() &&
         fs::is_directory(fs::path(config_home_) / "mozilla", error);
}

std::vector<NativeHostInstaller::Outcome> NativeHostInstaller::Register(
    const std::string& host_path, const std::string& relay_path) const {
  std::vector<Outcome> outcomes;
  if (!fs::path(host_path).is_absolute()) return outcomes;
  if (!relay_path.empty() && !fs::path(relay_path).is_absolute()) return outcomes;
  for (const BrowserFolder& browser : kBrowserFolders) {
    if (!HasRun(browser)) continue;
    const std::string folder = BrowserPath(browser);
    std::vector<std::pair<const char*, nlohmann::json>> manifests = {
        {kQuickInputHost, Manifest(host_path, browser.kind)}};
    if (!relay_path.empty())
      manifests.push_back({kRelayHost, RelayManifest(relay_path, browser.kind)});
    for (const auto& [host, manifest] : manifests) {
      const fs::path path = ManifestPath(folder, browser.kind, host);
      outcomes.push_back(
          {browser.browser, path.string(), WriteWhole(path, manifest.dump(2) + "\n")});
    }
  }
  return outcomes;
}

std::vector<NativeHostInstaller::Outcome> NativeHostInstaller::Unregister(bool keep_relay) const {
  std::vector<Outcome> outcomes;
  for (const BrowserFolder& browser : kBrowserFolders) {
    const std::string folder = BrowserPath(browser);
    if (folder.empty()) continue;
    for (const char* host : {kQuickInputHost, kRelayHost}) {
      if (keep_relay && host == std::string(kRelayHost)) continue;
      const fs::path path = ManifestPath(folder, browser.kind, host);
      std::error_code error;
      if (!fs::exists(path, error)) continue;
      const bool removed = fs::remove(path, error) && !error;
      outcomes.push_back({browser.browser, path.string(), removed});
    }
  }
  return outcomes;
}

}  // namespace kakikomi::bridge
