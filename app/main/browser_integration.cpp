/*
 * Wraps the bridge's native host installer and browser-link reader into the results and wording
 * the main program shows. Registering finds the quick-input program and the relay in the program
 * folder, registers them with the browsers the installer finds, and folds the per-manifest
 * outcomes into one Registration. Unregistering keeps the relay, then rereads the browser links to
 * see whether a system-wide registration still reaches quick input. The row and unreached helpers
 * turn the same link readings into dialog text or a yes/no, and the ForThisUser and
 * BrowserIntegration variants only supply this user's places and this program's folder.
 */
#include "app/main/browser_integration.h"

#include <algorithm>

#include "bridge/browser_link_state.h"
#include "bridge/extension_ids.h"
#include "bridge/host_programs.h"
#include "bridge/native_host_installer.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

using Outcomes = std::vector<bridge::NativeHostInstaller::Outcome>;

// Starts as kDone with no failures; each outcome not done adds its manifest path and makes the
// result kFailed, so an empty list also gives kDone.
Registration FromOutcomes(const Outcomes& outcomes) {
  Registration registration;
  for (const auto& outcome : outcomes)
    if (!outcome.done) registration.failed.push_back(outcome.manifest_path);
  if (!registration.failed.empty()) registration.result = RegistrationResult::kFailed;
  return registration;
}

// kNone leaves the switch and gets the same text as a value not listed.
const char* ReachText(bridge::HostReach reach) {
  switch (reach) {
    case bridge::HostReach::kUser:
      return "このユーザーに登録済み";
    case bridge::HostReach::kSystem:
      return "すべてのユーザーに登録済み";
    case bridge::HostReach::kMissingProgram:
      return "登録先のプログラムがありません";
    case bridge::HostReach::kNone:
      break;
  }
  return "未登録";
}

// Only the two folders are given; the last two members of UserPlaces are left default-constructed.
bridge::UserPlaces FoldersOnly(const std::string& config_home, const std::string& home) {
  return {config_home, home, {}, {}};
}

}  // namespace

Registration RegisterQuickInput(const std::string& program_folder,
                                const bridge::UserPlaces& places) {
  const std::string host =
      bridge::UsableProgram(bridge::ProgramIn(program_folder, bridge::kQuickInputProgram));
  // Without a usable quick-input program nothing is registered; the relay path goes to the
  // installer as UsableProgram returns it, without this check.
  if (host.empty()) return {RegistrationResult::kNoProgram, {}};
  const std::string relay =
      bridge::UsableProgram(bridge::ProgramIn(program_folder, bridge::kRelayProgram));
  const Outcomes outcomes = bridge::NativeHostInstaller(places).Register(host, relay);
  // No outcomes means the installer found no browser to write to.
  if (outcomes.empty()) return {RegistrationResult::kNoBrowser, {}};
  return FromOutcomes(outcomes);
}

Registration UnregisterQuickInput(const bridge::UserPlaces& places) {
  Registration registration =
      FromOutcomes(bridge::NativeHostInstaller(places).Unregister(/*keep_relay=*/true));
  // The system-wide check runs only when every removal succeeded.
  if (registration.result != RegistrationResult::kDone) return registration;
  const auto links = bridge::ReadBrowserLinks(places, bridge::PackedExtensionId());
  if (std::any_of(links.begin(), links.end(), [](const bridge::BrowserLink& link) {
        return link.quick_input == bridge::HostReach::kSystem;
      }))
    registration.result = RegistrationResult::kStillSystemWide;
  return registration;
}

Registration RegisterQuickInput(const std::string& program_folder, const std::string& config_home,
                                const std::string& home) {
  return RegisterQuickInput(program_folder, FoldersOnly(config_home, home));
}

Registration UnregisterQuickInput(const std::string& config_home, const std::string& home) {
  return UnregisterQuickInput(FoldersOnly(config_home, home));
}

std::vector<BrowserLinkRow> BrowserLinkRows(const std::vector<bridge::BrowserLink>& links) {
  std::vector<BrowserLinkRow> rows;
  for (const bridge::BrowserLink& link : links) {
    const char* extension = link.packaged_extension ? "パッケージから自動で追加"
                            : link.kind == bridge::BrowserKind::kFirefox
                                ? "about:debugging で一時的に読み込む"
                                : "デベロッパーモードで読み込む";
    rows.push_back({link.browser, ReachText(link.quick_input), ReachText(link.relay), extension});
  }
  return rows;
}

std::vector<BrowserLinkRow> BrowserLinkRowsForThisUser() {
  return BrowserLinkRows(
      bridge::ReadBrowserLinks(bridge::UserPlaces::ForThisUser(), bridge::PackedExtensionId()));
}

bool QuickInputUnreached(const std::vector<bridge::BrowserLink>& links) {
  return std::any_of(links.begin(), links.end(), [](const bridge::BrowserLink& link) {
    return link.quick_input == bridge::HostReach::kNone ||
           link.quick_input == bridge::HostReach::kMissingProgram;
  });
}

bool QuickInputUnreachedForThisUser() {
  return QuickInputUnreached(
      bridge::ReadBrowserLinks(bridge::UserPlaces::ForThisUser(), bridge::PackedExtensionId()));
}

Registration RegisterBrowserIntegration() {
  return RegisterQuickInput(CRegRead::GetAppPath(), bridge::UserPlaces::ForThisUser());
}

Registration UnregisterBrowserIntegration() {
  return UnregisterQuickInput(bridge::UserPlaces::ForThisUser());
}

}  // namespace kakikomi::app
