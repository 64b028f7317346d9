// Finding the programs a browser registration names: the quick-input host
// and the relay, checked the same way whoever registers them.
#pragma once

#include <string>

namespace kakikomi::bridge {

inline constexpr const char* kQuickInputProgram = "hayate";
inline constexpr const char* kRelayProgram = "hakobune-bridge";

// The absolute, resolved path of `path` when it names a non-empty
// executable file; the empty text otherwise. A browser given anything else
// could not start the host.
std::string UsableProgram(const std::string& path);

// `program` in `folder` (the folder of the registering program).
std::string ProgramIn(const std::string& folder, const char* program);

}  // namespace kakikomi::bridge
