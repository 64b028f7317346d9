// The main program's part in the browsers: registering quick input (hayate,
// installed beside this program) and the relay to this program with them,
// and removing quick input again. The same installer and program checks as
// `kakikomi browser register` do the work.
#pragma once

#include <string>
#include <vector>

#include "bridge/browser_link_state.h"
#include "bridge/browser_places.h"

namespace kakikomi::app {

enum class RegistrationResult {
  kDone,       // every browser that has run or is installed was told
  kNoBrowser,  // no browser has run or is installed: nobody could be told
  kNoProgram,  // hayate is not installed beside this program
  kFailed,     // some browser folder could not be written (see `failed`)
  // Quick input was removed for this user, but the package's system-wide
  // registration still lets the browsers start it.
  kStillSystemWide,
};

struct Registration {
  RegistrationResult result = RegistrationResult::kDone;
  std::vector<std::string> failed;  // manifests that could not be written or removed
};

// `program_folder` holds hayate and hakobune-bridge; `places` says where
// the user's browsers keep their folders and which are installed.
Registration RegisterQuickInput(const std::string& program_folder,
                                const bridge::UserPlaces& places);
// Removes quick input only: automatic input still reaches the main program.
Registration UnregisterQuickInput(const bridge::UserPlaces& places);

// The same for the per-user folders below `config_home` and `home` alone
// (empty: Firefox is left out), for browsers that have run.
Registration RegisterQuickInput(const std::string& program_folder, const std::string& config_home,
                                const std::string& home = {});
Registration UnregisterQuickInput(const std::string& config_home, const std::string& home = {});

// What the settings dialog shows of one browser, in words.
struct BrowserLinkRow {
  std::string browser;
  std::string quick_input;  // whether the browser can start hayate, and through whose registration
  std::string fill_button;  // the same for the relay that 応募 and automatic input use
  std::string extension;    // how the extension gets into this browser
};
std::vector<BrowserLinkRow> BrowserLinkRows(const std::vector<bridge::BrowserLink>& links);
// The rows for this user on this machine.
std::vector<BrowserLinkRow> BrowserLinkRowsForThisUser();

// Whether a browser found for this user cannot start quick input: nothing
// registered (installed after the first start, or a registration that
// failed then) or a registration naming a program that is gone. Registering
// again mends either.
bool QuickInputUnreached(const std::vector<bridge::BrowserLink>& links);
bool QuickInputUnreachedForThisUser();

// The same for this program's folder and this user on this machine.
Registration RegisterBrowserIntegration();
Registration UnregisterBrowserIntegration();

}  // namespace kakikomi::app
