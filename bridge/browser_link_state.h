// What links each browser to our programs at this moment, found the way the
// browser finds it: the per-user host manifest first, the system-wide one
// only where there is none. For the settings dialog, which shows the truth
// rather than the stored wish.
#pragma once

#include <string>
#include <vector>

#include "bridge/browser_places.h"

namespace kakikomi::bridge {

enum class HostReach {
  kNone,            // no manifest: the browser cannot start the program
  kUser,            // this user's manifest names a program that is there
  kSystem,          // the system-wide manifest does
  kMissingProgram,  // the manifest the browser reads names a program that is gone
};

struct BrowserLink {
  std::string browser;
  BrowserKind kind = BrowserKind::kChromium;
  HostReach quick_input = HostReach::kNone;  // hayate
  HostReach relay = HostReach::kNone;        // hakobune-bridge, for 応募 and automatic input
  // The browser installs the packed extension by itself from the package's file.
  bool packaged_extension = false;
};

// Every browser that has run, is installed, or holds a manifest of ours for
// this user, in the order of the browser table.
std::vector<BrowserLink> ReadBrowserLinks(const UserPlaces& places,
                                          const std::string& packed_extension_id);

}  // namespace kakikomi::bridge
