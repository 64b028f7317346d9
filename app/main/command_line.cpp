/*
 * Turns the argument list into StartOptions in one pass: --home takes the next argument, the wait
 * switch takes the process id after it, and every argument except --home and its folder is joined
 * with spaces into one line, whose first slash-separated token decides the uninstall flag.
 */
#include "app/main/command_line.h"

#include <cctype>
#include <cstdlib>

namespace kakikomi::app {
namespace {

bool IsWaitTerminate(const std::string& arg) {
  static const std::string kWord = "waitterminate";
  // A leading / or - followed by the word in any case, such as -WaitTerminate; the size check
  // rules out longer words.
  if (arg.size() != kWord.size() + 1 || (arg[0] != '/' && arg[0] != '-')) return false;
  for (size_t i = 0; i < kWord.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(arg[i + 1])) != kWord[i]) return false;
  return true;
}

// A whole decimal number above zero, or 0.
long ProcessId(const std::string& text) {
  // At most nine digits, so strtol cannot overflow a long; "0" gives 0, the same as a bad number.
  if (text.empty() || text.size() > 9) return 0;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::strtol(text.c_str(), nullptr, 10);
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The command line split at every "/" into trimmed tokens, empty ones
// skipped; the uninstaller passes "uninstall" as the first.
std::string FirstSlashToken(const std::string& line) {
  size_t start = 0;
  // After a trailing slash start reaches line.size(), the last piece is empty, and start then
  // passes the end.
  while (start <= line.size()) {
    size_t end = line.find('/', start);
    if (end == std::string::npos) end = line.size();
    const std::string token = Trim(line.substr(start, end - start));
    if (!token.empty()) return token;
    start = end + 1;
  }
  return {};
}

}  // namespace

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  StartOptions options;
  std::string line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--home") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        options.error = "--home needs a folder";
        return options;
      }
      options.home = args[++i];
      continue;
    }
    // Only the first usable id counts; a bad one leaves wait_pid at 0, so a later switch can still
    // set it.
    if (IsWaitTerminate(args[i]) && i + 1 < args.size() && options.wait_pid == 0)
      options.wait_pid = ProcessId(args[i + 1]);
    line += (line.empty() ? "" : " ") + args[i];
  }
  // "uninstall" and "/uninstall /x" both match; "uninstall now" does not, as a token runs to the
  // next slash.
  options.uninstall = FirstSlashToken(line) == "uninstall";
  return options;
}

}  // namespace kakikomi::app
