#include "bridge/bridge_log.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kakikomi::bridge {
namespace {

std::string& LogName() {
  static std::string name = "hakobune-bridge";
  return name;
}

}  // namespace

void SetLogName(std::string_view name) { LogName() = std::string(name); }

void LogReason(std::string_view reason) {
  std::fprintf(stderr, "%s: %.*s\n", LogName().c_str(), static_cast<int>(reason.size()),
               reason.data());
}

bool Tracing() {
  static const bool on = [] {
    const char* value = std::getenv("HAKOBUNE_TRACE");
    return value && *value;
  }();
  return on;
}

void Trace(std::string_view what) {
  if (!Tracing()) return;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const double ms = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
  std::fprintf(stderr, "%s: trace %.1f %.*s\n", LogName().c_str(), ms,
               static_cast<int>(what.size()), what.data());
}

}  // namespace kakikomi::bridge
