/*
 * Keeps the list of sites where filling may start by itself, one site per line in a text file in
 * the registry file's folder. SiteOfUrl brings an address down to scheme, lower-case host and any
 * port other than the default. Every entry read or added must equal its own result, so membership
 * is a plain string compare. Change takes a lock on the folder and reads the file again before
 * writing, so two programs changing it at once both keep their sites. Contains reads the file on
 * every call.
 */
#include "engine/data/auto_input_sites.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "engine/base/sjis_text.h"
#include "engine/data/safe_file.h"
#include "engine/data/storage_paths.h"

namespace kakikomi {
namespace {

constexpr const char* kFileName = "auto_input_sites.txt";
// Thousands of sites; a larger file is not ours.
constexpr size_t kMaxFileSize = 1 << 20;

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "host", "host:port" or "[v6]:port" of an http(s) address, checked and in
// lower case; empty when it is not a host a browser would report.
std::string Authority(std::string_view authority, std::string_view default_port) {
  // Anything up to the last '@' is user information and is dropped, so "user@host" gives "host".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host = authority, port;
  // A bracketed literal keeps its brackets in the result; after ']' only nothing or ':port' may
  // follow, and inside only host characters and colons.
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return {};
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return {};
    if (!after.empty()) port = after.substr(1);
    const std::string inside = ToLower(host.substr(1, host.size() - 2));
    if (inside.empty() || !std::all_of(inside.begin(), inside.end(),
                                       [](char c) { return IsHostCharacter(c) || c == ':'; }))
      return {};
  } else {
    // The last colon splits off the port; a host left with further colons fails the character
    // check below.
    if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    const std::string lower = ToLower(host);
    if (lower.empty() || !std::all_of(lower.begin(), lower.end(), IsHostCharacter)) return {};
  }
  if (!AllDigits(port) || port.size() > 5) return {};
  std::string result = ToLower(host);
  if (!port.empty() && port != default_port) result += ":" + std::string(port);
  return result;
}

std::string SitesFolder() {
  const std::string registry = RegistryFilePath();
  // A registry path without '/' gives rfind npos, which wraps to 0 after adding one, so the folder
  // is then empty.
  return registry.substr(0, registry.rfind('/') + 1);
}

// Holds the folder's lock while the list is read, changed and written, so
// that two programs adding at once keep both sites.
class ListLock {
 public:
  ListLock() : fd_(open(SitesFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // An exclusive lock on the folder itself; closing the descriptor in the destructor releases
    // it.
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~ListLock() {
    if (fd_ >= 0) close(fd_);
  }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;

 private:
  int fd_;
};

bool Save(const std::vector<std::string>& sites) {
  std::string text;
  for (const std::string& site : sites) text += site + "\n";
  return ReplaceFile(AutoInputSitesPath(), text);
}

}  // namespace

std::string SiteOfUrl(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string scheme = ToLower(url.substr(0, colon));
  if (scheme == "file") return "file://";
  if (scheme != "http" && scheme != "https") return {};
  std::string_view rest = url.substr(colon + 1);
  // The authority ends at the first '/', '?' or '#' after the two slashes.
  if (rest.substr(0, 2) != "//") return {};
  rest.remove_prefix(2);
  const std::string authority =
      Authority(rest.substr(0, rest.find_first_of("/?#")), scheme == "http" ? "80" : "443");
  return authority.empty() ? std::string() : scheme + "://" + authority;
}

std::string SiteOfTypedAddress(std::string_view typed) {
  while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
  while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
  if (typed.empty() || typed.find_first_of(" \t\r\n") != std::string_view::npos) return {};
  // Without "://" and not starting with "file:", the text is taken as a host typed alone and given
  // https.
  if (typed.find("://") == std::string_view::npos && ToLower(typed.substr(0, 5)) != "file:") {
    // A host name alone; "mailto:hanako@example.jp" names no site.
    if (typed.substr(0, typed.find('/')).find('@') != std::string_view::npos) return {};
    return SiteOfUrl("https://" + std::string(typed));
  }
  return SiteOfUrl(typed);
}

bool AutoInputAllowed(std::string_view url, bool all_sites) {
  const std::string site = SiteOfUrl(url);
  // An address that gives no site, such as another scheme or a bad host, is never allowed, even
  // with all_sites.
  return !site.empty() && (all_sites || AutoInputSites::Contains(site));
}

std::string AutoInputSitesPath() { return SitesFolder() + kFileName; }

std::vector<std::string> AutoInputSites::Load() {
  std::string text;
  std::vector<std::string> sites;
  // A missing, unreadable or oversized file gives an empty list.
  if (!ReadSmallFile(AutoInputSitesPath(), kMaxFileSize, &text)) return sites;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline is still read.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // A line edited by hand counts once it names a site as this program
    // writes it.
    if (!line.empty() && SiteOfUrl(line) == line &&
        std::find(sites.begin(), sites.end(), line) == sites.end())
      sites.push_back(line);
  }
  return sites;
}

bool AutoInputSites::Contains(const std::string& site) {
  if (site.empty()) return false;
  // The file is read again each time, so a change another program made is seen at once.
  const std::vector<std::string> sites = Load();
  return std::find(sites.begin(), sites.end(), site) != sites.end();
}

bool AutoInputSites::Add(const std::string& site) { return Change({site}, {}); }

bool AutoInputSites::Change(const std::vector<std::string>& added,
                            const std::vector<std::string>& removed) {
  std::vector<std::string> adding;
  for (const std::string& site : added)
    if (!site.empty() && SiteOfUrl(site) == site) adding.push_back(site);
  // Nothing to do returns true without creating the folder, locking it or touching the file.
  if (adding.empty() && removed.empty()) return true;
  if (!EnsurePrivateFolder(SitesFolder())) return false;
  ListLock lock;
  // Read again under the lock, so sites another program added since any earlier read are kept.
  std::vector<std::string> sites = Load();
  const std::vector<std::string> before = sites;
  std::erase_if(sites, [&](const std::string& site) {
    return std::find(removed.begin(), removed.end(), site) != removed.end();
  });
  for (const std::string& site : adding)
    if (std::find(sites.begin(), sites.end(), site) == sites.end()) sites.push_back(site);
  // An unchanged list is not written and counts as success; otherwise the result is what
  // ReplaceFile reports.
  return sites == before || Save(sites);
}

}  // namespace kakikomi
