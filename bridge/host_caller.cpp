#include "bridge/host_caller.h"

#include "bridge/bridge_shared.h"
#include "bridge/extension_ids.h"

namespace kakikomi::bridge {

std::string ForeignCaller(int argc, const char* const* argv) {
  if (argc < 2) return {};
  const std::string first = argv[1];
  if (IsOurChromiumOrigin(first)) return {};
  // Firefox: argv[1] is the manifest's path, argv[2] the add-on's id.
  if (argc >= 3 && std::string(argv[2]) == kGeckoExtensionId) return {};
  return argc >= 3 ? first + " " + argv[2] : first;
}

}  // namespace kakikomi::bridge
