/*
 * Maps help topic numbers to page file names and finds the help folder: first the installed one
 * beside the program's folder, then a source-tree folder if the build defines one. A folder counts
 * only when it holds index.html, and a topic whose page is missing falls back to that index.
 */
#include "app/main/help_topics.h"

#include <filesystem>
#include <system_error>

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexPage = "index.html";

// The error_code overload gives false for a missing or unreadable path instead of throwing.
bool HoldsIndex(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / kIndexPage, error);
}

}  // namespace

std::string HelpPageName(int topic) {
  switch (topic) {
    case kHelpUserAdd:
      return "user-add.html";
    case kHelpUserList:
      return "user-list.html";
    case kHelpSettings:
      return "settings.html";
    case kHelpClipBoard:
      return "clipboard.html";
    case kHelpTextEditor:
      return "text-editor.html";
    default:
      return kIndexPage;
  }
}

std::string HelpFolder(const std::string& program_folder) {
  // For a program in /usr/bin this is /usr/bin/../share/hakobune/help, which weakly_canonical
  // turns into /usr/share/hakobune/help.
  const fs::path installed = fs::path(program_folder) / ".." / "share" / "hakobune" / "help";
  if (HoldsIndex(installed)) return fs::weakly_canonical(installed).string();
#ifdef HAKOBUNE_SOURCE_HELP_DIR
  if (HoldsIndex(HAKOBUNE_SOURCE_HELP_DIR)) return HAKOBUNE_SOURCE_HELP_DIR;
#endif
  return {};
}

std::string HelpPagePath(int topic, const std::string& program_folder) {
  const std::string folder = HelpFolder(program_folder);
  if (folder.empty()) return {};
  const fs::path page = fs::path(folder) / HelpPageName(topic);
  std::error_code error;
  // HelpFolder has already checked that index.html is there.
  return fs::is_regular_file(page, error) ? page.string()
                                          : (fs::path(folder) / kIndexPage).string();
}

}  // namespace kakikomi::app
