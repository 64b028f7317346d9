// kakikomi sites: the pages whose corrections are remembered, one a line
// with the number of boxes remembered there, and forgetting them.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/data/correction_store.h"
#include "engine/data/storage_paths.h"
#include "tools/commands.h"

namespace kakikomi::cli {
namespace {

// The usage line that Usage prints after its problem line.
constexpr char kUsage[] = "kakikomi sites list | forget SITE | forget --all [--home DIR]";

int Fail(const std::string& text) {
  std::fprintf(stderr, "kakikomi sites: %s\n", text.c_str());
  return 1;
}

// Bad arguments return 2 with the usage, while Fail's failures after parsing return 1.
int Usage(const std::string& text) {
  std::fprintf(stderr, "kakikomi sites: %s\nusage: %s\n", text.c_str(), kUsage);
  return 2;
}

int List() {
  // Prints one tab-separated line per remembered site with the count of its controls; an empty
  // store prints nothing and still returns 0.
  for (const RememberedSite& site : CorrectionStore::Load()->sites)
    std::printf("%s\t%zu\n", site.site.c_str(), site.controls.size());
  return 0;
}

int Forget(const std::string& target) {
  if (target == "--all") {
    if (!CorrectionStore::ForgetAll()) return Fail("cannot write " + CorrectionStore::Path());
    return 0;
  }
  // A page's address names its site as well as the site itself does.
  const std::string site = CorrectionSiteOf(target);
  if (site.empty()) return Fail("'" + target + "' is not a web or file page's address");
  // Forgetting a site with nothing remembered is reported as a failure rather than passing
  // silently.
  if (!CorrectionStore::Load()->Find(site)) return Fail("nothing is remembered for " + site);
  if (!CorrectionStore::Forget(site)) return Fail("cannot write " + CorrectionStore::Path());
  return 0;
}

}  // namespace

int RunSites(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    // --home is applied while parsing, before List or Forget reads the store, wherever it appears.
    if (args[i] == "--home" && i + 1 < args.size())
      SetHakobuneHome(args[++i]);
    else if (args[i] != "--all" && !args[i].empty() && args[i][0] == '-')
      return Usage("unknown option '" + args[i] + "'");
    else
      words.push_back(args[i]);
  }
  if (words.size() == 1 && words[0] == "list") return List();
  if (words.size() == 2 && words[0] == "forget") return Forget(words[1]);
  // For example, "sites forget a b" reports unexpected 'b'.
  return Usage(words.empty() ? "expected list or forget" : "unexpected '" + words.back() + "'");
}

}  // namespace kakikomi::cli
