/*
 * Removes what the program leaves behind for an uninstall: each browser's native host
 * registration, the data files, the profile files, and the settings in the registry file in both
 * the old and the current layout. Each step's result is folded into one flag with &=, so a failed
 * step never stops the later ones. The caller only learns whether every step succeeded.
 */
#include "app/main/uninstall_cleanup.h"

#include <vector>

#include "bridge/native_host_installer.h"
#include "engine/data/auto_input_sites.h"
#include "engine/data/data_folder.h"
#include "engine/data/main_data.h"
#include "engine/data/reg_write.h"
#include "engine/data/registry_file.h"
#include "engine/data/safe_file.h"
#include "engine/data/storage_paths.h"

namespace kakikomi::app {
namespace {

constexpr const char* kProgramKey = "Software\\HOSHIZORA\\Hakobune2.0";
constexpr const char* kOldUserDataKey = "Software\\HOSHIZORA\\Hakobune2.0\\UserData";

// Every value the program has ever written into its settings key.
std::vector<std::string> SettingValueNames() {
  // Twenty fixed names. The loops add Setting1 to Setting6, ClipBoardName1 to ClipBoardName6 and
  // one UserName per slot, starting at UserName0.
  std::vector<std::string> names = {
      "AppVer",   "AutoInput",     "ClipBoard",       "ClipBoardNum", "ClipDlgHide",
      "DlgHide",  "PosX1",         "PosX2",           "PosY1",        "PosY2",
      "QuickNum", "SetInputBirth", "UserChangeInput", "UserNum",      "UserNumber",
      "Width1",   "Height1",       "Width2",          "Height2",      "AutoInputAllSites"};
  for (int i = 1; i <= 6; ++i) {
    names.push_back("Setting" + std::to_string(i));
    names.push_back("ClipBoardName" + std::to_string(i));
  }
  for (int i = 0; i < kUserSlots; ++i) names.push_back("UserName" + std::to_string(i));
  return names;
}

// True when the file is gone afterwards. An absent file counts as removed, so running the clean-up
// a second time still succeeds.
bool RemoveIfThere(const std::string& path) { return !FileExists(path) || RemoveFile(path); }

}  // namespace

// The second part is added only for a running program; any other failure gets the first sentence
// alone.
std::string UninstallFailureMessage(bool running) {
  std::string message = "応募手帖のアンインストールに失敗しました。";
  if (running)
    message +=
        "\n応募手帖が起動しています。\n"
        "応募手帖を終了してから、もう一度アンインストールしてください。";
  return message;
}

bool RunUninstallCleanup(const std::string& config_home, const std::string& home) {
  bool ok = true;
  for (const auto& outcome : bridge::NativeHostInstaller(config_home, home).Unregister())
    ok &= outcome.done;

  const std::string folder = DataFolder();
  ok &= RemoveIfThere(folder + kClipBoardFileName);
  ok &= RemoveIfThere(folder + "Hayate.html");
  ok &= RemoveIfThere(AutoInputSitesPath());
  // The call's own result is not used. Success is judged below by checking that no slot's profile
  // file still exists.
  CRegWrite::DelUserInfoFile(0, kUserSlots);
  for (int slot = 0; slot < kUserSlots; ++slot) ok &= !FileExists(folder + ProfileFileName(slot));

  // Versions before the data files kept the profiles in keys of their own.
  const std::string path = RegistryFilePath();
  // Each UserN subkey is deleted before its parent key.
  for (int n = 0; n < kUserSlots; ++n)
    ok &= DeleteRegistryKey(path, std::string(kOldUserDataKey) + "\\User" + std::to_string(n));
  ok &= DeleteRegistryKey(path, kOldUserDataKey);

  RegistryFile key;
  // The values are cleared and saved before the key itself is deleted. When the key cannot be
  // opened this is skipped, and only the key deletion below counts.
  if (key.Open(path, kSettingKey)) {
    for (const std::string& name : SettingValueNames()) key.Delete(name);
    ok &= key.Save(path, kSettingKey);
  }
  ok &= DeleteRegistryKey(path, kSettingKey);
  // The program key goes last, after all its subkeys.
  ok &= DeleteRegistryKey(path, kProgramKey);
  return ok;
}

}  // namespace kakikomi::app
