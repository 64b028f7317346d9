/*
 * Writes and removes the native messaging host manifests that let the browsers start the
 * quick-input host and the relay. ManifestFor builds the JSON that both public manifest builders
 * return. Register walks the known browser folders and writes one manifest per host into the
 * per-user folder of each browser that has run or is installed, unless the system-wide manifest
 * already names the same program. Unregister deletes those per-user files. Each file written,
 * skipped as system-wide or removed yields an Outcome, so the caller sees per browser what
 * happened.
 */
#include "bridge/native_host_installer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "bridge/bridge_shared.h"
#include "bridge/extension_ids.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;

nlohmann::json ManifestFor(const char* name, const char* description, const std::string& path,
                           BrowserKind kind) {
  nlohmann::json manifest = {
      {"name", name},
      {"description", description},
      {"path", path},
      {"type", "stdio"},
  };
  // Firefox lists the extensions allowed to start the host by id, the Chromium family by origin.
  if (kind == BrowserKind::kFirefox)
    manifest["allowed_extensions"] = {kGeckoExtensionId};
  else
    manifest["allowed_origins"] = OurChromiumOrigins();
  return manifest;
}

// The program a manifest names, or nothing where it cannot be read.
std::string NamedProgram(const std::string& manifest) {
  std::ifstream in(manifest);
  // With exceptions off, a missing or broken file parses to a discarded value, which fails the
  // object test below and gives an empty string.
  const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("path") || !parsed["path"].is_string()) return {};
  return parsed["path"].get<std::string>();
}

}  // namespace

NativeHostInstaller NativeHostInstaller::ForThisUser() {
  return NativeHostInstaller(UserPlaces::ForThisUser());
}

nlohmann::json NativeHostInstaller::Manifest(const std::string& host_path, BrowserKind kind) {
  return ManifestFor(kQuickInputHost, "応募手帖クイック入力", host_path, kind);
}

nlohmann::json NativeHostInstaller::RelayManifest(const std::string& relay_path, BrowserKind kind) {
  return ManifestFor(kRelayHost, "応募手帖", relay_path, kind);
}

std::vector<NativeHostInstaller::Outcome> NativeHostInstaller::Register(
    const std::string& host_path, const std::string& relay_path) const {
  std::vector<Outcome> outcomes;
  // A relative path for either program ends the run before any folder is looked at, with no
  // outcomes at all.
  if (!fs::path(host_path).is_absolute()) return outcomes;
  if (!relay_path.empty() && !fs::path(relay_path).is_absolute()) return outcomes;
  for (const BrowserFolder& browser : kBrowserFolders) {
    if (!places_.HasRun(browser) && !places_.IsInstalled(browser)) continue;
    const std::string user_hosts = places_.UserHosts(browser);
    if (user_hosts.empty()) continue;
    std::vector<std::pair<const char*, nlohmann::json>> manifests = {
        {kQuickInputHost, Manifest(host_path, browser.kind)}};
    if (!relay_path.empty())
      manifests.push_back({kRelayHost, RelayManifest(relay_path, browser.kind)});
    for (const auto& [host, manifest] : manifests) {
      const std::string user_file = ManifestFile(user_hosts, host);
      // A per-user manifest would hide the system-wide one from the browser,
      // so where the package's manifest names the same program, none is made.
      const std::string system_hosts = places_.SystemHosts(browser);
      std::error_code error;
      // Once a per-user file exists it is always rewritten, since it already hides the system one.
      if (!system_hosts.empty() && !fs::exists(user_file, error)) {
        const std::string system_file = ManifestFile(system_hosts, host);
        // An unreadable or absent system manifest gives an empty name, which never equals the
        // absolute path checked above, so a per-user file is written instead.
        if (NamedProgram(system_file) == manifest["path"].get<std::string>()) {
          // Counted as done and system-wide, with the system file as the path reported.
          outcomes.push_back({browser.browser, system_file, true, true});
          continue;
        }
      }
      outcomes.push_back(
          {browser.browser, user_file, WriteWhole(user_file, manifest.dump(2) + "\n")});
    }
  }
  return outcomes;
}

std::vector<NativeHostInstaller::Outcome> NativeHostInstaller::Unregister(bool keep_relay) const {
  std::vector<Outcome> outcomes;
  for (const BrowserFolder& browser : kBrowserFolders) {
    const std::string user_hosts = places_.UserHosts(browser);
    if (user_hosts.empty()) continue;
    for (const char* host : {kQuickInputHost, kRelayHost}) {
      // Compares the names as text, not the pointers.
      if (keep_relay && host == std::string(kRelayHost)) continue;
      const std::string path = ManifestFile(user_hosts, host);
      std::error_code error;
      if (!fs::exists(path, error)) continue;
      // With an error code, remove does not throw; a file that exists but cannot be removed shows
      // up as an outcome that is not done.
      const bool removed = fs::remove(path, error) && !error;
      outcomes.push_back({browser.browser, path, removed});
    }
  }
  return outcomes;
}

}  // namespace kakikomi::bridge
