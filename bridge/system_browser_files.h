// The files a package puts where the browsers of every user find them: the
// host manifests in each browser's system-wide folder, and the file through
// which Chromium and Chrome install the packed extension by themselves.
#pragma once

#include <string>
#include <vector>

namespace kakikomi::bridge {

struct SystemFilesPlan {
  // Where the programs and the packed extension will be once installed.
  std::string prefix;        // /usr for the package
  std::string crx_path;      // absolute; empty: no packed extension
  std::string crx_version;   // the packed extension's version
  std::string extension_id;  // the packed extension's id
};

// Where `absolute` (a system folder such as /etc/chromium/...) goes for an
// installation under `prefix`: as it is for /usr, the package's prefix; below
// the prefix otherwise, where no browser reads it, as other files under /etc
// go below a prefix.
std::string SystemPathFor(const std::string& prefix, const std::string& absolute);

// Writes every file below `root` (the package's staging folder, or "/") and
// returns the files written; a file that cannot be written ends the run with
// its path in `failed`.
std::vector<std::string> WriteSystemBrowserFiles(const std::string& root,
                                                 const SystemFilesPlan& plan, std::string* failed);

}  // namespace kakikomi::bridge
