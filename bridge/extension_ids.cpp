#include "bridge/extension_ids.h"

#include <algorithm>

#include "bridge/bridge_shared.h"

// The build passes the id of the key it signs the packed extension with.
#ifndef HAKOBUNE_PACKED_EXTENSION_ID
#define HAKOBUNE_PACKED_EXTENSION_ID ""
#endif

namespace kakikomi::bridge {

std::string PackedExtensionId() { return HAKOBUNE_PACKED_EXTENSION_ID; }

std::vector<std::string> OurChromiumOrigins() {
  std::vector<std::string> origins = {std::string("chrome-extension://") + kExtensionId + "/"};
  if (const std::string packed = PackedExtensionId(); !packed.empty() && packed != kExtensionId)
    origins.push_back("chrome-extension://" + packed + "/");
  return origins;
}

bool IsOurChromiumOrigin(const std::string& origin) {
  const std::vector<std::string> origins = OurChromiumOrigins();
  return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

}  // namespace kakikomi::bridge
