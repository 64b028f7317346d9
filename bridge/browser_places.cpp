#include "bridge/browser_places.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kakikomi::bridge {

namespace fs = std::filesystem;

// The system-wide folders are the ones each browser's Linux build reads:
// Debian's Chromium and Firefox ESR checked here; Chrome, Edge and Brave
// keep theirs below /etc/opt/<name>, beside their policies.
const std::vector<BrowserFolder> kBrowserFolders = {
    {"Chromium", "chromium", BrowserKind::kChromium, "chromium chromium-browser",
     "/etc/chromium/native-messaging-hosts", "/usr/share/chromium/extensions"},
    {"Google Chrome", "google-chrome", BrowserKind::kChromium, "google-chrome google-chrome-stable",
     "/etc/opt/chrome/native-messaging-hosts", "/usr/share/google-chrome/extensions"},
    {"Google Chrome Beta", "google-chrome-beta", BrowserKind::kChromium, "google-chrome-beta",
     "/etc/opt/chrome/native-messaging-hosts"},
    {"Google Chrome Dev", "google-chrome-unstable", BrowserKind::kChromium,
     "google-chrome-unstable", "/etc/opt/chrome/native-messaging-hosts"},
    {"Brave", "BraveSoftware/Brave-Browser", BrowserKind::kChromium, "brave-browser brave",
     "/etc/opt/brave/native-messaging-hosts"},
    {"Microsoft Edge", "microsoft-edge", BrowserKind::kChromium,
     "microsoft-edge microsoft-edge-stable", "/etc/opt/edge/native-messaging-hosts"},
    {"Microsoft Edge Beta", "microsoft-edge-beta", BrowserKind::kChromium, "microsoft-edge-beta",
     "/etc/opt/edge/native-messaging-hosts"},
    {"Vivaldi", "vivaldi", BrowserKind::kChromium, "vivaldi vivaldi-stable"},
    // Below the home folder whatever $XDG_CONFIG_HOME says.
    {"Firefox", ".mozilla", BrowserKind::kFirefox, "firefox firefox-esr",
     "/usr/lib/mozilla/native-messaging-hosts"},
};

UserPlaces UserPlaces::ForThisUser() {
  const char* path = std::getenv("PATH");
  return {DefaultConfigHome(), DefaultHome(), path ? path : "", "/"};
}

std::string DefaultHome() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  return {};
}

std::string DefaultConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
  return {};
}

std::string UserPlaces::UserFolder(const BrowserFolder& browser) const {
  const std::string& base = browser.kind == BrowserKind::kFirefox ? home : config_home;
  if (base.empty()) return {};
  return (fs::path(base) / browser.folder).string();
}

std::string UserPlaces::UserHosts(const BrowserFolder& browser) const {
  const std::string folder = UserFolder(browser);
  if (folder.empty()) return {};
  const char* hosts =
      browser.kind == BrowserKind::kFirefox ? "native-messaging-hosts" : "NativeMessagingHosts";
  return (fs::path(folder) / hosts).string();
}

std::string UserPlaces::SystemHosts(const BrowserFolder& browser) const {
  return UnderRoot(system_root, browser.system_hosts);
}

std::string UserPlaces::PackagedExtensions(const BrowserFolder& browser) const {
  return UnderRoot(system_root, browser.packaged_extensions);
}

bool UserPlaces::HasRun(const BrowserFolder& browser) const {
  std::error_code error;
  const std::string folder = UserFolder(browser);
  if (folder.empty()) return false;
  if (fs::is_directory(folder, error)) return true;
  // Newer Firefox keeps a new user's profiles in $XDG_CONFIG_HOME/mozilla
  // and never makes ~/.mozilla, yet reads the manifests only from there.
  return browser.kind == BrowserKind::kFirefox && !config_home.empty() &&
         fs::is_directory(fs::path(config_home) / "mozilla", error);
}

bool UserPlaces::IsInstalled(const BrowserFolder& browser) const {
  std::istringstream names(browser.programs);
  for (std::string name; names >> name;) {
    std::istringstream folders(program_path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      if (folder.empty() || folder[0] != '/') continue;
      const fs::path program = fs::path(folder) / name;
      std::error_code error;
      if (fs::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0) return true;
    }
  }
  return false;
}

std::string UnderRoot(const std::string& root, const char* absolute) {
  if (root.empty() || !absolute || !*absolute) return {};
  return (fs::path(root) / fs::path(absolute).relative_path()).string();
}

std::string ManifestFile(const std::string& hosts_folder, const char* host) {
  return (fs::path(hosts_folder) / (std::string(host) + ".json")).string();
}

bool WriteWhole(const std::string& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  if (error) return false;
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::permissions(temporary,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read,
                  error);
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace kakikomi::bridge
