// kakikomi browser register|unregister: lets the browsers start the
// quick-input host, or stops them from doing so.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bridge/host_programs.h"
#include "bridge/native_host_installer.h"
#include "tools/commands.h"

namespace kakikomi::cli {
namespace {

namespace fs = std::filesystem;

// hayate and hakobune-bridge are installed beside this command.
std::string BesideThisCommand(const char* program) {
  // readlink writes no terminating NUL, so the string is built from the returned length, with one
  // byte kept spare. On failure an empty path is returned, which the caller checks like any other
  // candidate.
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  return bridge::ProgramIn(fs::path(std::string(self, length)).parent_path().string(), program);
}

// Both programs default to the copies beside this binary; --host and --relay replace them. An
// option given without its value falls to the unknown-option branch and exits 2.
int Register(const std::vector<std::string>& options) {
  std::string host = BesideThisCommand(bridge::kQuickInputProgram);
  std::string relay = BesideThisCommand(bridge::kRelayProgram);
  // Only a relay named on the command line is an error when unusable; a default relay that is
  // unusable is passed on as an empty path and registration goes ahead.
  bool relay_named = false;
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i] == "--host" && i + 1 < options.size()) {
      host = options[++i];
    } else if (options[i] == "--relay" && i + 1 < options.size()) {
      relay = options[++i];
      relay_named = true;
    } else {
      std::fprintf(stderr, "kakikomi browser register: unknown option '%s'\n", options[i].c_str());
      return 2;
    }
  }
  const std::string host_path = bridge::UsableProgram(host);
  if (host_path.empty()) {
    std::fprintf(stderr, "kakikomi browser register: no quick-input program at '%s'\n",
                 host.c_str());
    return 1;
  }
  // The relay is registered where it is installed; quick input works
  // without it.
  const std::string relay_path = bridge::UsableProgram(relay);
  if (relay_path.empty() && relay_named) {
    std::fprintf(stderr, "kakikomi browser register: no relay program at '%s'\n", relay.c_str());
    return 1;
  }
  const auto installer = bridge::NativeHostInstaller::ForThisUser();
  const auto outcomes = installer.Register(host_path, relay_path);
  // An empty outcome list means no supported browser was found, which is exit 1 with nothing on
  // stdout.
  if (outcomes.empty()) {
    std::fprintf(
        stderr,
        "kakikomi browser register: no Chromium, Chrome, Brave, Edge or Firefox is installed "
        "or has run for this user\n");
    return 1;
  }
  int failed = 0;
  for (const auto& outcome : outcomes) {
    // One stdout line per browser: its name, its state and its manifest path. A system-wide entry
    // counts as done.
    const char* said = !outcome.done         ? "FAILED"
                       : outcome.system_wide ? "registered for every user by the package"
                                             : "registered";
    std::printf("%s: %s %s\n", outcome.browser.c_str(), said, outcome.manifest_path.c_str());
    failed += outcome.done ? 0 : 1;
  }
  // Exit 1 if any browser failed, even when the others succeeded.
  return failed ? 1 : 0;
}

int Unregister(const std::vector<std::string>& options) {
  // Unregister takes no options; the first extra argument is named, and the exit status is 2.
  if (!options.empty()) {
    std::fprintf(stderr, "kakikomi browser unregister: unexpected '%s'\n", options[0].c_str());
    return 2;
  }
  const auto installer = bridge::NativeHostInstaller::ForThisUser();
  int failed = 0;
  for (const auto& outcome : installer.Unregister()) {
    std::printf("%s: %s %s\n", outcome.browser.c_str(), outcome.done ? "unregistered" : "FAILED",
                outcome.manifest_path.c_str());
    failed += outcome.done ? 0 : 1;
  }
  return failed ? 1 : 0;
}

}  // namespace

// The arguments after the subcommand are passed on as a new vector. A missing or unknown
// subcommand is a usage error, exit 2.
int RunBrowser(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "register") return Register({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "unregister") return Unregister({args.begin() + 1, args.end()});
  std::fprintf(stderr, "kakikomi browser: expected 'register' or 'unregister'\n");
  return 2;
}

}  // namespace kakikomi::cli
