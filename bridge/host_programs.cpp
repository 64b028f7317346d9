/*
 * Checks a path that a browser registration would name as a host program, and joins a program name
 * to a folder.
 */
#include "bridge/host_programs.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kakikomi::bridge {

namespace fs = std::filesystem;

std::string UsableProgram(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error || !fs::is_regular_file(absolute, error) || ::access(absolute.c_str(), X_OK) != 0 ||
      fs::file_size(absolute, error) == 0 || error)
    return {};
  // weakly_canonical resolves what exists of the path; if that fails, the unresolved absolute path
  // is still returned.
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute.string() : resolved.string();
}

std::string ProgramIn(const std::string& folder, const char* program) {
  return (fs::path(folder) / program).string();
}

}  // namespace kakikomi::bridge
