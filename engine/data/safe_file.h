// File system steps the stores need: owner-only folders, bounded reads, and
// replacing a file only once its new content is safely on disk.
#pragma once

#include <sys/types.h>
#include <string>

namespace kakikomi {

// Creates `folder` and any missing parents with mode 0700. True when it
// exists as a folder afterwards.
bool EnsurePrivateFolder(const std::string& folder);

// Takes group and other access away from a folder or file of ours.
void MakeOwnerOnly(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`. On any failure the old file is left as it was.
bool ReplaceFile(const std::string& path, const std::string& bytes, mode_t mode = 0600);

// Reads a regular file of at most `limit` bytes; false for anything else.
bool ReadSmallFile(const std::string& path, size_t limit, std::string* bytes);

bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);

// The points of a file replacement and of a removal, in order, at which a
// test can stop the process to show that a save killed anywhere loses
// nothing. `path` is the file being replaced or removed.
enum class FileStep {
  kCreateTemp,   // before the temporary file is created
  kWriteStart,   // created, nothing written
  kWriteMiddle,  // half of the bytes written
  kFlush,        // all written, not yet flushed
  kRename,       // flushed and closed, not yet renamed
  kRenamed,      // renamed over the old file, folder not yet flushed
  kRemove,       // before a file is removed
};
using FileStepHook = void (*)(FileStep step, const std::string& path);
// Installs `hook` (nullptr: none) for the whole process.
void SetFileStepHook(FileStepHook hook);

}  // namespace kakikomi
