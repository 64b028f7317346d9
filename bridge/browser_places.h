// Where each browser looks for what links it to our programs: its per-user
// folder of native messaging hosts, the system-wide one a package fills,
// the folder of extensions that come with Linux packages, and the programs
// that show it is installed.
#pragma once

#include <string>
#include <vector>

namespace kakikomi::bridge {

// Chromium-family browsers keep their per-user folder below the
// configuration home and name the extension by origin; Firefox keeps its
// folder below the home folder and names the extension by its id.
enum class BrowserKind { kChromium, kFirefox };

struct BrowserFolder {
  const char* browser;
  const char* folder;  // per-user, below the configuration home (Firefox: home)
  BrowserKind kind = BrowserKind::kChromium;
  // The names its program is installed under, space-separated.
  const char* programs = "";
  // Absolute; null where the browser reads no such folder.
  const char* system_hosts = nullptr;
  const char* packaged_extensions = nullptr;
};

// The browsers we link with.
extern const std::vector<BrowserFolder> kBrowserFolders;

// One user's view of the machine: where the browsers keep this user's
// folders, where their programs are found, and the root below which the
// system-wide folders lie.
struct UserPlaces {
  std::string config_home;   // $XDG_CONFIG_HOME, by default ~/.config
  std::string home;          // $HOME; empty leaves Firefox out
  std::string program_path;  // $PATH-style list; empty: no browser counts as installed
  std::string system_root;   // "/" for the machine; empty: no system-wide folder is read

  // This user on this machine.
  static UserPlaces ForThisUser();

  // The folder of host manifests the browser reads for this user, or
  // nothing where its base folder is unknown.
  std::string UserHosts(const BrowserFolder& browser) const;
  // The browser's system-wide folder of host manifests below the root, or nothing.
  std::string SystemHosts(const BrowserFolder& browser) const;
  // The folder below the root from which the browser installs packaged
  // extensions by itself, or nothing.
  std::string PackagedExtensions(const BrowserFolder& browser) const;
  // Whether the browser has run for this user: its per-user folder exists.
  bool HasRun(const BrowserFolder& browser) const;
  // Whether one of the browser's programs is on the program path.
  bool IsInstalled(const BrowserFolder& browser) const;

 private:
  std::string UserFolder(const BrowserFolder& browser) const;
};

std::string DefaultConfigHome();
std::string DefaultHome();

// `absolute` below `root`; nothing where either is empty.
std::string UnderRoot(const std::string& root, const char* absolute);

// The manifest of `host` in a folder of host manifests.
std::string ManifestFile(const std::string& hosts_folder, const char* host);

// Writes `text` beside `path` and renames it over it, making the folders
// first, so that a browser starting at the same moment never reads half a
// file. Readable by everyone: browsers of every user read system files.
bool WriteWhole(const std::string& path, const std::string& text);

}  // namespace kakikomi::bridge
