// What `hakobune uninstall` leaves behind: nothing of its own, and
// everything that is not its own.
#include "app/main/uninstall_cleanup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/main/tests/main_test_home.h"
#include "bridge/native_host_installer.h"
#include "engine/data/safe_file.h"

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;
using testing::MainTestHome;

class UninstallCleanupTest : public MainTestHome {
 protected:
  std::string Config() const { return root_ + "/config"; }
  static nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
  }
};

TEST_F(UninstallCleanupTest, RemovesManifestsDataFilesAndSettingsButNothingElse) {
  StoreProfiles({"山田", "佐藤", "鈴木"});
  CMainData main;
  main.DataPath = DataFolder();
  main.ClipBoardChanged = 1;
  main.SettingChanged = 1;
  main.UserNumber = 2;
  ASSERT_TRUE(CRegWrite::SetRegData(&main, &data_));
  ASSERT_TRUE(CRegWrite::SetQuickData(&main));
  // A key of an older version, one of another program under the same
  // company, and a file of the user's in the data folder.
  nlohmann::json registry = ReadJson(RegistryFilePath());
  ASSERT_TRUE(registry.is_object());
  registry["software\\hoshizora\\hakobune2.0\\userdata\\user3"] = {
      {"DATA1", {{"type", "string"}, {"data", "4100"}}}};
  registry["Software\\HOSHIZORA\\Other"] = {{"Kept", {{"type", "bytes"}, {"data", "01"}}}};
  ASSERT_TRUE(ReplaceFile(RegistryFilePath(), registry.dump()));
  std::ofstream(DataFolder() + "notes.txt") << "mine";

  fs::create_directories(Config() + "/chromium");
  fs::create_directories(Config() + "/google-chrome/NativeMessagingHosts");
  std::ofstream(Config() + "/google-chrome/NativeMessagingHosts/other.json") << "{}";
  const bridge::NativeHostInstaller installer(Config());
  ASSERT_EQ(installer.Register("/usr/bin/hayate", "/usr/bin/hakobune-bridge").size(), 4u);

  EXPECT_TRUE(RunUninstallCleanup(Config()));

  for (int slot = 0; slot < kUserSlots; ++slot) EXPECT_FALSE(fs::exists(ProfileFile(slot)));
  EXPECT_FALSE(fs::exists(DataFolder() + "reg_data.dat"));
  EXPECT_TRUE(fs::exists(DataFolder() + "notes.txt"));
  const nlohmann::json left = ReadJson(RegistryFilePath());
  ASSERT_TRUE(left.is_object());
  EXPECT_EQ(left.size(), 1u) << left.dump();
  EXPECT_TRUE(left.contains("Software\\HOSHIZORA\\Other")) << left.dump();
  for (const char* browser : {"chromium", "google-chrome"}) {
    const fs::path hosts = fs::path(Config()) / browser / "NativeMessagingHosts";
    EXPECT_FALSE(fs::exists(hosts / "jp.hoshizora.hayate.json")) << browser;
    EXPECT_FALSE(fs::exists(hosts / "jp.hoshizora.hakobune.json")) << browser;
  }
  EXPECT_TRUE(fs::exists(Config() + "/google-chrome/NativeMessagingHosts/other.json"));

  // A second run finds nothing to do and says it is clean.
  EXPECT_TRUE(RunUninstallCleanup(Config()));
}

TEST_F(UninstallCleanupTest, ASettingsFileLeftWithNothingIsRemovedAndDamageIsReported) {
  StoreProfiles({"山田"});
  ASSERT_TRUE(fs::exists(RegistryFilePath()));
  EXPECT_TRUE(RunUninstallCleanup(Config()));
  EXPECT_FALSE(fs::exists(RegistryFilePath()));

  // A damaged file might still hold the settings: not reported as clean.
  fs::create_directories(fs::path(RegistryFilePath()).parent_path());
  std::ofstream(RegistryFilePath()) << "{ damaged";
  EXPECT_FALSE(RunUninstallCleanup(Config()));
}

}  // namespace
}  // namespace kakikomi::app
