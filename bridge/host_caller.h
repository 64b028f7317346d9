// Who started a native host: Chromium passes the extension's origin as the
// first argument, Firefox the host manifest's path and then the extension's
// id. Both hosts refuse to serve any other extension.
#pragma once

#include <string>

namespace kakikomi::bridge {

// Empty when `argv` names one of our extensions, or names no caller at all (a host
// started by hand); otherwise the caller as the browser gave it, for the log.
std::string ForeignCaller(int argc, const char* const* argv);

}  // namespace kakikomi::bridge
