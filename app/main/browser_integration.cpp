#include "app/main/browser_integration.h"

#include "bridge/host_programs.h"
#include "bridge/native_host_installer.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

using Outcomes = std::vector<bridge::NativeHostInstaller::Outcome>;

Registration FromOutcomes(const Outcomes& outcomes) {
  Registration registration;
  for (const auto& outcome : outcomes)
    if (!outcome.done) registration.failed.push_back(outcome.manifest_path);
  if (!registration.failed.empty()) registration.result = RegistrationResult::kFailed;
  return registration;
}

}  // namespace

Registration RegisterQuickInput(const std::string& program_folder, const std::string& config_home,
                                const std::string& home) {
  const std::string host =
      bridge::UsableProgram(bridge::ProgramIn(program_folder, bridge::kQuickInputProgram));
  if (host.empty()) return {RegistrationResult::kNoProgram, {}};
  const std::string relay =
      bridge::UsableProgram(bridge::ProgramIn(program_folder, bridge::kRelayProgram));
  const Outcomes outcomes = bridge::NativeHostInstaller(config_home, home).Register(host, relay);
  if (outcomes.empty()) return {RegistrationResult::kNoBrowser, {}};
  return FromOutcomes(outcomes);
}

Registration UnregisterQuickInput(const std::string& config_home, const std::string& home) {
  return FromOutcomes(
      bridge::NativeHostInstaller(config_home, home).Unregister(/*keep_relay=*/true));
}

Registration RegisterBrowserIntegration() {
  return RegisterQuickInput(CRegRead::GetAppPath(),
                            bridge::NativeHostInstaller::DefaultConfigHome(),
                            bridge::NativeHostInstaller::DefaultHome());
}

Registration UnregisterBrowserIntegration() {
  return UnregisterQuickInput(bridge::NativeHostInstaller::DefaultConfigHome(),
                              bridge::NativeHostInstaller::DefaultHome());
}

}  // namespace kakikomi::app
