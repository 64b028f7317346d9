#include "bridge/browser_link_state.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "bridge/bridge_shared.h"
#include "bridge/host_programs.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

// A manifest that names a program the browser can start.
bool NamesUsableProgram(const std::string& manifest) {
  std::ifstream in(manifest);
  const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  return parsed.is_object() && parsed.contains("path") && parsed["path"].is_string() &&
         !UsableProgram(parsed["path"].get<std::string>()).empty();
}

HostReach Reach(const UserPlaces& places, const BrowserFolder& browser, const char* host) {
  const std::string user_hosts = places.UserHosts(browser);
  if (const std::string user = user_hosts.empty() ? "" : ManifestFile(user_hosts, host);
      Exists(user))
    return NamesUsableProgram(user) ? HostReach::kUser : HostReach::kMissingProgram;
  const std::string system_hosts = places.SystemHosts(browser);
  if (const std::string system = system_hosts.empty() ? "" : ManifestFile(system_hosts, host);
      Exists(system))
    return NamesUsableProgram(system) ? HostReach::kSystem : HostReach::kMissingProgram;
  return HostReach::kNone;
}

}  // namespace

std::vector<BrowserLink> ReadBrowserLinks(const UserPlaces& places,
                                          const std::string& packed_extension_id) {
  std::vector<BrowserLink> links;
  for (const BrowserFolder& browser : kBrowserFolders) {
    const std::string user_hosts = places.UserHosts(browser);
    const bool has_our_manifest =
        !user_hosts.empty() && (Exists(ManifestFile(user_hosts, kQuickInputHost)) ||
                                Exists(ManifestFile(user_hosts, kRelayHost)));
    if (!places.HasRun(browser) && !places.IsInstalled(browser) && !has_our_manifest) continue;
    BrowserLink link;
    link.browser = browser.browser;
    link.kind = browser.kind;
    link.quick_input = Reach(places, browser, kQuickInputHost);
    link.relay = Reach(places, browser, kRelayHost);
    if (const std::string folder = places.PackagedExtensions(browser);
        !folder.empty() && !packed_extension_id.empty())
      link.packaged_extension =
          Exists((fs::path(folder) / (packed_extension_id + ".json")).string());
    links.push_back(link);
  }
  return links;
}

}  // namespace kakikomi::bridge
