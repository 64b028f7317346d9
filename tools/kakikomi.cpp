// kakikomi: the command-line front of the engine. Each subcommand lives in
// its own file and registers itself in the table below.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* usage;
};

const Command kCommands[] = {
    {"dump", kakikomi::cli::RunDump, "dump PAGE.html"},
    {"fill", kakikomi::cli::RunFill,
     "fill PAGE.html [--profile FILE.json | --home DIR --user N] [--today YYYY-MM-DD] [--html "
     "OUT] [--explain]"},
    {"show", kakikomi::cli::RunShow, "show [--user N] [--home DIR]"},
    {"backup", kakikomi::cli::RunBackup, "backup export FILE | import FILE [--yes] [--home DIR]"},
    {"browser", kakikomi::cli::RunBrowser, "browser register [--host PATH] | unregister"},
    {"sites", kakikomi::cli::RunSites, "sites list | forget SITE | forget --all [--home DIR]"},
    {"postal", kakikomi::cli::RunPostal, "postal CODE [--table FILE]"},
};

void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: kakikomi COMMAND [options]\n");
  for (const Command& command : kCommands) std::fprintf(to, "  kakikomi %s\n", command.usage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  // Asked for, the usage is the answer: on stdout, and a success.
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "help") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& command : kCommands)
    if (std::strcmp(argv[1], command.name) == 0) return command.run(args);
  std::fprintf(stderr, "kakikomi: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
