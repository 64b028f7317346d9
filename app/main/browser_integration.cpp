#include "app/main/browser_integration.h"

#include <filesystem>
#include <string>

#include <QCoreApplication>

#include "bridge/native_host_installer.h"

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;

bridge::NativeHostInstaller Installer() { return bridge::NativeHostInstaller::ForThisUser(); }

bool AllDone(const std::vector<bridge::NativeHostInstaller::Outcome>& outcomes) {
  for (const auto& outcome : outcomes)
    if (!outcome.done) return false;
  return true;
}

}  // namespace

bool RegisterBrowserIntegration() {
  const fs::path host = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "hayate";
  std::error_code error;
  if (!fs::is_regular_file(host, error)) return false;
  return AllDone(Installer().Register(host.string()));
}

bool UnregisterBrowserIntegration() { return AllDone(Installer().Unregister()); }

bool RunUninstallCleanup() { return UnregisterBrowserIntegration(); }

}  // namespace kakikomi::app
