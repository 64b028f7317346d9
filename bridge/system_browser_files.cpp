/*
 * Writes a package's browser files below a staging root: both host manifests in each browser's
 * system-wide folder and, for browsers that install packed extensions themselves, a preferences
 * file naming the packed extension. Every target is mapped through SystemPathFor for the plan's
 * prefix and collected first, then written in order, stopping at the first file that fails.
 */
#include "bridge/system_browser_files.h"

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "bridge/bridge_shared.h"
#include "bridge/browser_places.h"
#include "bridge/host_programs.h"
#include "bridge/native_host_installer.h"

namespace kakikomi::bridge {
namespace fs = std::filesystem;

std::string SystemPathFor(const std::string& prefix, const std::string& absolute) {
  const fs::path path(absolute);
  const fs::path usr("/usr");
  // For the /usr prefix a system folder stays where it is: /etc/chromium/... is written as
  // /etc/chromium/... below the root.
  if (fs::path(prefix).lexically_normal() == usr) return path.string();
  // /usr/share/... lies below the prefix as share/..., /etc/... as etc/...
  const fs::path inside_usr = path.lexically_relative(usr);
  const fs::path relative =
      !inside_usr.empty() && *inside_usr.begin() != ".." ? inside_usr : path.relative_path();
  return (fs::path(prefix) / relative).string();
}

std::vector<std::string> WriteSystemBrowserFiles(const std::string& root,
                                                 const SystemFilesPlan& plan, std::string* failed) {
  std::vector<std::pair<std::string, std::string>> files;
  std::set<std::string> planned;
  const std::string bin = (fs::path(plan.prefix) / "bin").string();
  const std::string host = ProgramIn(bin, kQuickInputProgram);
  const std::string relay = ProgramIn(bin, kRelayProgram);
  for (const BrowserFolder& browser : kBrowserFolders) {
    if (browser.system_hosts) {
      const std::string folder = SystemPathFor(plan.prefix, browser.system_hosts);
      // Chrome's channels share one folder.
      if (planned.insert(folder).second) {
        files.push_back({ManifestFile(folder, kQuickInputHost),
                         NativeHostInstaller::Manifest(host, browser.kind).dump(2) + "\n"});
        files.push_back({ManifestFile(folder, kRelayHost),
                         NativeHostInstaller::RelayManifest(relay, browser.kind).dump(2) + "\n"});
      }
    }
    // The preferences file is written only when both the packed extension's path and its id are
    // known.
    if (browser.packaged_extensions && !plan.crx_path.empty() && !plan.extension_id.empty()) {
      const nlohmann::json preferences = {{"external_crx", plan.crx_path},
                                          {"external_version", plan.crx_version}};
      files.push_back({(fs::path(SystemPathFor(plan.prefix, browser.packaged_extensions)) /
                        (plan.extension_id + ".json"))
                           .string(),
                       preferences.dump(2) + "\n"});
    }
  }
  std::vector<std::string> written;
  for (const auto& [path, text] : files) {
    const std::string target = UnderRoot(root, path.c_str());
    if (!WriteWhole(target, text)) {
      if (failed) *failed = target;
      // Files written before the failure stay on disk and are still returned.
      break;
    }
    written.push_back(target);
  }
  return written;
}

}  // namespace kakikomi::bridge
