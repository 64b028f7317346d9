// Reasons the bridge ignores or refuses something go to stderr, which the
// browser keeps in its own log: stdout belongs to the message stream.
#pragma once

#include <string_view>

namespace kakikomi::bridge {

// Prefix of every line; the host programs set their own name.
void SetLogName(std::string_view name);
void LogReason(std::string_view reason);

// With HAKOBUNE_TRACE set (not empty), each hop of a fill is logged with the
// time in ms since the epoch, to see where an automatic input spends its
// time and, in the live tests, what the program was told.
bool Tracing();
void Trace(std::string_view what);

}  // namespace kakikomi::bridge
