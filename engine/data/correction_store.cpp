/*
 * Keeps corrections in one JSON file in the data folder. Load reads it through a cache that holds
 * the file's inode, size and nanosecond modification time. Remember, Forget and ForgetAll all go
 * through Change, which holds an exclusive flock on the folder while it reads, edits and replaces
 * the whole file. A file that is too large or not exactly the expected shape is renamed with
 * ".damaged" appended and counts as empty. CorrectionSiteOf gives the key sites are stored under.
 */
#include "engine/data/correction_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/data/safe_file.h"
#include "engine/data/storage_paths.h"

namespace kakikomi {
namespace {

using nlohmann::json;

constexpr char kFileName[] = "corrections.json";
constexpr char kSetAsideSuffix[] = ".damaged";
// Parse refuses a file whose "format" is missing or differs from this.
constexpr int kFormatVersion = 1;
// A thousand pages of a hundred boxes each stay well below this.
constexpr size_t kMaxStoreBytes = 16u << 20;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The data folder, held exclusively while the store is read and replaced.
class FolderLock {
 public:
  // Locks the folder itself; if flock fails the descriptor is closed, so held() is false and
  // callers change nothing. LOCK_EX waits for any other holder.
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// What tells one version of the file from another.
struct FileStamp {
  // A replaced or rewritten file differs in at least one of these three; the default size -1
  // matches no real file.
  ino_t inode = 0;
  off_t size = -1;
  long long mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Seconds and nanoseconds as one count: 2 s and 5 ns give 2000000005.
  return FileStamp{st.st_ino, st.st_size,
                   static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// --- The file's shape -------------------------------------------------------

json ControlJson(const RememberedControl& control) {
  // A named box is written by name, with nth only above 0; an unnamed one by place. ParseControl
  // reads a missing nth back as 0.
  json out = json::object();
  if (!control.key.name.empty()) {
    out["name"] = control.key.name;
    if (control.key.nth > 0) out["nth"] = control.key.nth;
  } else {
    out["place"] = control.key.place;
  }
  if (control.leave_empty) {
    out["empty"] = true;
  } else {
    out["item"] = control.form.item;
    out["format"] = control.form.format;
  }
  return out;
}

std::string Serialise(const CorrectionBook& book) {
  json sites = json::array();
  for (const RememberedSite& site : book.sites) {
    json controls = json::array();
    for (const RememberedControl& control : site.controls) controls.push_back(ControlJson(control));
    sites.push_back({{"site", site.site}, {"controls", std::move(controls)}});
  }
  return json{{"format", kFormatVersion}, {"sites", std::move(sites)}}.dump(1) + "\n";
}

bool Text(const json& object, const char* key, std::string* out) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return false;
  *out = it->get<std::string>();
  return true;
}

// A missing key keeps the caller's default and succeeds; a non-integer, negative or above a
// million fails, which keeps get<int> in range.
bool Count(const json& object, const char* key, int* out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;  // absent: the default
  if (!it->is_number_integer() || *it < 0 || *it > 1'000'000) return false;
  *out = it->get<int>();
  return true;
}

std::optional<RememberedControl> ParseControl(const json& in) {
  if (!in.is_object()) return std::nullopt;
  RememberedControl control;
  // When "name" is present it must be non-empty text and "place" is ignored; otherwise "place" is
  // required.
  if (in.contains("name")) {
    if (!Text(in, "name", &control.key.name) || control.key.name.empty() ||
        !Count(in, "nth", &control.key.nth))
      return std::nullopt;
  } else if (!in.contains("place") || !Count(in, "place", &control.key.place)) {
    return std::nullopt;
  }
  if (in.contains("empty")) {
    // "empty" must be exactly true; false or any other value rejects the control.
    if (in["empty"] != true) return std::nullopt;
    control.leave_empty = true;
  } else if (!Text(in, "item", &control.form.item) || !Text(in, "format", &control.form.format) ||
             control.form.item.empty() || control.form.format.empty()) {
    return std::nullopt;
  }
  return control;
}

// The book in `bytes`; nothing when any part of it is not as written.
std::optional<CorrectionBook> Parse(const std::string& bytes) {
  // With exceptions off, bad JSON yields a discarded value that is no object and is refused; a
  // missing "format" reads as 0.
  const json root = json::parse(bytes, nullptr, false);
  if (!root.is_object() || root.value("format", 0) != kFormatVersion) return std::nullopt;
  const auto sites = root.find("sites");
  if (sites == root.end() || !sites->is_array()) return std::nullopt;
  CorrectionBook book;
  // One bad site or control rejects the whole book.
  for (const json& site_in : *sites) {
    RememberedSite site;
    if (!site_in.is_object() || !Text(site_in, "site", &site.site) || site.site.empty())
      return std::nullopt;
    const auto controls = site_in.find("controls");
    if (controls == site_in.end() || !controls->is_array()) return std::nullopt;
    for (const json& control_in : *controls) {
      std::optional<RememberedControl> control = ParseControl(control_in);
      if (!control) return std::nullopt;
      site.controls.push_back(std::move(*control));
    }
    book.sites.push_back(std::move(site));
  }
  return book;
}

// --- Reading and replacing --------------------------------------------------

// Moves a damaged store out of the way, the lock held, and says so once.
void SetAsideLocked(const std::string& path) {
  const std::string aside = path + kSetAsideSuffix;
  if (std::rename(path.c_str(), aside.c_str()) == 0)
    std::fprintf(stderr, "remembered corrections in %s were damaged; set aside as %s\n",
                 path.c_str(), aside.c_str());
  else
    std::fprintf(stderr, "remembered corrections in %s are damaged and not used\n", path.c_str());
}

// The store for a change, read under the lock: empty when there is none or
// it is damaged (then set aside).
CorrectionBook ReadLocked(const std::string& path) {
  // A missing store is simply empty and is not set aside.
  if (!FileExists(path)) return {};
  std::string bytes;
  // A file over kMaxStoreBytes or unreadable is set aside like one that does not parse.
  if (ReadSmallFile(path, kMaxStoreBytes, &bytes))
    if (std::optional<CorrectionBook> book = Parse(bytes)) return std::move(*book);
  SetAsideLocked(path);
  return {};
}

// Reads the store under the lock, lets `change` work on it, and replaces the
// file when `change` says something changed.
bool Change(const std::function<bool(CorrectionBook&)>& change) {
  const std::string folder = DataFolder();
  if (!EnsurePrivateFolder(folder)) return false;
  FolderLock lock(folder);
  if (!lock.held()) return false;
  const std::string path = CorrectionStore::Path();
  CorrectionBook book = ReadLocked(path);
  // A change that reports nothing changed writes nothing, and Change returns false.
  if (!change(book)) return false;
  return ReplaceFile(path, Serialise(book), 0600);
}

// Shared by all threads under `mutex`; the book is shared so callers keep their snapshot while the
// cache is replaced.
struct Cache {
  std::mutex mutex;
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const CorrectionBook> book;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

const RememberedSite* CorrectionBook::Find(std::string_view site) const {
  for (const RememberedSite& s : sites)
    if (s.site == site) return &s;
  return nullptr;
}

std::string CorrectionSiteOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string scheme = Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return {};
  rest.remove_prefix(2);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  const std::string path(slash == std::string_view::npos ? "/" : rest.substr(slash));
  if (scheme == "file") return authority.empty() ? "file://" + path : std::string();
  if (scheme != "http" && scheme != "https") return {};
  // No user name or password is ever part of the key.
  std::string host = Lower(authority.substr(authority.rfind('@') + 1));
  const size_t port = host.rfind(':');
  // A ']' after the last colon means that colon lies inside an IPv6 literal, e.g. "[::1]", which
  // has no port; "[::1]:8080" keeps 8080.
  if (port != std::string::npos && host.find(']', port) == std::string::npos) {
    const std::string number = host.substr(port + 1);
    if ((scheme == "http" && number == "80") || (scheme == "https" && number == "443") ||
        number.empty())
      host.resize(port);
  }
  if (host.empty()) return {};
  return scheme + "://" + host + path;
}

std::string CorrectionStore::Path() { return DataFolder() + kFileName; }

std::shared_ptr<const CorrectionBook> CorrectionStore::Load() {
  static const auto kEmpty = std::make_shared<const CorrectionBook>();
  const std::string path = Path();
  const std::optional<FileStamp> stamp = StampOf(path);
  // No file: the shared empty book, and the cache stays as it was.
  if (!stamp) return kEmpty;
  Cache& cache = TheCache();
  {
    std::lock_guard lock(cache.mutex);
    if (cache.book && cache.path == path && cache.stamp == *stamp) return cache.book;
  }
  // The stamp was taken before this read; if the file is replaced in between, the next Load sees a
  // different stamp and reads again.
  std::string bytes;
  std::optional<CorrectionBook> book;
  if (ReadSmallFile(path, kMaxStoreBytes, &bytes)) book = Parse(bytes);
  if (!book) {
    // Set aside only if it is still the file that was read: a save may
    // have replaced it meanwhile.
    FolderLock lock(DataFolder());
    if (lock.held() && StampOf(path) == stamp) SetAsideLocked(path);
    return kEmpty;
  }
  auto loaded = std::make_shared<const CorrectionBook>(std::move(*book));
  std::lock_guard lock(cache.mutex);
  cache.path = path;
  cache.stamp = *stamp;
  cache.book = loaded;
  return loaded;
}

bool CorrectionStore::Remember(const std::string& site,
                               const std::vector<RememberedControl>& remember,
                               const std::vector<ControlKey>& forget) {
  if (site.empty()) return false;
  return Change([&](CorrectionBook& book) {
    auto found = std::find_if(book.sites.begin(), book.sites.end(),
                              [&](const RememberedSite& s) { return s.site == site; });
    // The site's entry is taken out and pushed back at the end, so the site corrected last comes
    // last and the oldest are dropped first.
    RememberedSite entry{site, {}};
    if (found != book.sites.end()) {
      entry = std::move(*found);
      book.sites.erase(found);
    }
    auto same_box = [](const ControlKey& key) {
      return [&key](const RememberedControl& c) { return c.key == key; };
    };
    // Forgotten boxes go first, then each remembered box replaces any entry with the same key.
    for (const ControlKey& key : forget) std::erase_if(entry.controls, same_box(key));
    for (const RememberedControl& control : remember) {
      std::erase_if(entry.controls, same_box(control.key));
      // At 500 entries, a new box is dropped, but a box already listed is still replaced, since
      // its old entry was erased first.
      if (entry.controls.size() < kMaxRememberedControls) entry.controls.push_back(control);
    }
    // The site corrected last goes to the end; the oldest go first.
    if (!entry.controls.empty()) book.sites.push_back(std::move(entry));
    while (book.sites.size() > kMaxRememberedSites) book.sites.erase(book.sites.begin());
    return true;
  });
}

bool CorrectionStore::Forget(const std::string& site) {
  return Change([&](CorrectionBook& book) {
    // Not remembered: nothing is written and false comes back.
    return std::erase_if(book.sites, [&](const RememberedSite& s) { return s.site == site; }) > 0;
  });
}

bool CorrectionStore::ForgetAll() {
  // Writes an empty book even when there was none.
  return Change([](CorrectionBook& book) {
    book.sites.clear();
    return true;
  });
}

}  // namespace kakikomi
