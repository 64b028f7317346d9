/*
 * Carries out the header's file steps with POSIX calls: folders made parent first with mode 0700,
 * group and other access removed, bounded reads of regular files, and replacement through a
 * temporary file that is written, synced, closed and renamed over the target. Each step of a
 * replacement or removal is first announced to one process-wide hook, read atomically on every
 * step, so a test can stop the process at exactly that point.
 */
#include "engine/data/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace kakikomi {
namespace {

// Null until SetFileStepHook stores a function; atomic so a hook can be stored while another
// thread saves.
std::atomic<FileStepHook> step_hook{nullptr};

void Step(FileStep step, const std::string& path) {
  if (FileStepHook hook = step_hook.load()) hook(step, path);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; a write of zero bytes counts as failure so the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool EnsurePrivateFolder(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  const std::string parent = FolderOf(path);
  // FolderOf("/") and FolderOf(".") return their input, which ends the recursion.
  if (parent != path && !IsFolder(parent) && !EnsurePrivateFolder(parent)) return false;
  // EEXIST is accepted since the folder may appear between the check and mkdir; the final IsFolder
  // still rejects a file of that name.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsFolder(path);
}

void MakeOwnerOnly(const std::string& path) {
  struct stat st;
  // Acts only on paths owned by the effective user that grant group or other access, and keeps
  // just the owner's bits.
  if (::stat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
    ::chmod(path.c_str(), st.st_mode & 0700);
}

void SetFileStepHook(FileStepHook hook) { step_hook.store(hook); }

bool ReplaceFile(const std::string& path, const std::string& bytes, mode_t mode) {
  // The temporary file sits in the same folder so the rename stays within one file system; mkstemp
  // needs a writable name ending in XXXXXX.
  std::string temp = path + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  Step(FileStep::kCreateTemp, path);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  temp = name.data();
  Step(FileStep::kWriteStart, path);
  // The write is split in two only to give kWriteMiddle a point between the halves.
  const size_t half = bytes.size() / 2;
  const std::string_view all = bytes;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, all.substr(0, half));
  if (ok) Step(FileStep::kWriteMiddle, path);
  ok = ok && WriteAll(fd, all.substr(half));
  if (ok) Step(FileStep::kFlush, path);
  ok = ok && ::fsync(fd) == 0;
  // close runs even after a failure, so the descriptor is never leaked.
  ok = ::close(fd) == 0 && ok;
  if (ok) Step(FileStep::kRename, path);
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  // Only the rename touches `path`, so on failure removing the temporary file leaves the old file
  // as it was.
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  Step(FileStep::kRenamed, path);
  // Make the rename itself durable; a failure here leaves a complete file.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadSmallFile(const std::string& path, size_t limit, std::string* bytes) {
  // O_NONBLOCK keeps a FIFO from blocking the open; S_ISREG then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<unsigned long long>(st.st_size) <= limit;
  std::string content;
  char buffer[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    content.append(buffer, static_cast<size_t>(n));
    if (content.size() > limit) ok = false;  // grew while being read
  }
  ::close(fd);
  // On failure `bytes` is left untouched.
  if (ok) *bytes = std::move(content);
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& path) {
  Step(FileStep::kRemove, path);
  return ::unlink(path.c_str()) == 0;
}

}  // namespace kakikomi
