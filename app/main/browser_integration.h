// The main program's part in the browsers: registering the quick-input host
// (hayate, installed beside this program) with them, removing it again, and
// the clean-up the uninstaller starts the program for.
#pragma once

namespace kakikomi::app {

// True when every installed browser was told about the quick-input host.
bool RegisterBrowserIntegration();
bool UnregisterBrowserIntegration();

// Removes what this program put outside its stores: today the browsers'
// host manifests. Stored profiles and settings stay. False when something
// could not be removed.
bool RunUninstallCleanup();

}  // namespace kakikomi::app
