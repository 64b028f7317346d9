// Turning quick input on and off writes and removes the browsers' host
// manifests: only where a browser keeps its folder, naming the installed
// hayate, and saying so when a folder cannot be written.
#include "app/main/browser_integration.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/main/app_setting_logic.h"
#include "bridge/extension_ids.h"
#include "bridge/native_host_installer.h"

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;

class BrowserIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hakobune-integration-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    config_ = root_ / "config";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Manifest(const char* browser, const char* host = "jp.hoshizora.hayate") const {
    return config_ / browser / "NativeMessagingHosts" / (std::string(host) + ".json");
  }
  static nlohmann::json Read(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
  }
  // The folder the tests' hayate and hakobune-bridge were built into.
  static std::string BuiltPrograms() { return fs::path(HAYATE_BINARY).parent_path().string(); }

  fs::path root_, config_;
};

TEST_F(BrowserIntegrationTest, RegistersOnlyTheBrowsersThatAreThereAndUnregistersExactlyThose) {
  fs::create_directories(config_ / "chromium");
  fs::create_directories(config_ / "BraveSoftware" / "Brave-Browser");
  fs::create_directories(config_ / "unrelated");

  const Registration on = RegisterQuickInput(BuiltPrograms(), config_.string());
  EXPECT_EQ(on.result, RegistrationResult::kDone);
  for (const char* browser : {"chromium", "BraveSoftware/Brave-Browser"}) {
    const nlohmann::json manifest = Read(Manifest(browser));
    ASSERT_TRUE(manifest.is_object()) << browser;
    EXPECT_EQ(manifest["path"], fs::canonical(HAYATE_BINARY).string());
    EXPECT_EQ(manifest["allowed_origins"], nlohmann::json(bridge::OurChromiumOrigins()));
    // The relay to the main program is registered beside it.
    EXPECT_TRUE(fs::exists(Manifest(browser, "jp.hoshizora.hakobune"))) << browser;
  }
  for (const char* absent : {"google-chrome", "microsoft-edge", "vivaldi"})
    EXPECT_FALSE(fs::exists(config_ / absent)) << absent;
  EXPECT_TRUE(fs::is_empty(config_ / "unrelated"));

  const Registration off = UnregisterQuickInput(config_.string());
  EXPECT_EQ(off.result, RegistrationResult::kDone);
  for (const char* browser : {"chromium", "BraveSoftware/Brave-Browser"}) {
    EXPECT_FALSE(fs::exists(Manifest(browser))) << browser;
    // Automatic input through the main program goes on working.
    EXPECT_TRUE(fs::exists(Manifest(browser, "jp.hoshizora.hakobune"))) << browser;
  }
}

TEST_F(BrowserIntegrationTest, WhatCannotBeDoneIsReportedNotTakenForDone) {
  // Nothing to register with yet.
  EXPECT_EQ(RegisterQuickInput(BuiltPrograms(), config_.string()).result,
            RegistrationResult::kNoBrowser);

  fs::create_directories(config_ / "chromium");
  fs::create_directories(config_ / "google-chrome");
  // A program folder without hayate registers nothing.
  fs::create_directories(root_ / "empty");
  EXPECT_EQ(RegisterQuickInput((root_ / "empty").string(), config_.string()).result,
            RegistrationResult::kNoProgram);
  EXPECT_FALSE(fs::exists(Manifest("chromium")));

  // Chrome's hosts folder is a file: no manifest can go there.
  std::ofstream(config_ / "google-chrome" / "NativeMessagingHosts") << "x";
  const Registration on = RegisterQuickInput(BuiltPrograms(), config_.string());
  EXPECT_EQ(on.result, RegistrationResult::kFailed);
  ASSERT_FALSE(on.failed.empty());
  for (const std::string& path : on.failed)
    EXPECT_NE(path.find("google-chrome"), std::string::npos) << path;
  EXPECT_TRUE(fs::exists(Manifest("chromium")));
  const std::string message = RegistrationMessage(true, on);
  EXPECT_EQ(message.rfind("応募手帖クイック入力を有効にできませんでした。", 0), 0u) << message;
  EXPECT_NE(message.find(Manifest("google-chrome").string()), std::string::npos) << message;
}

// A fresh home: Chromium is installed but has never run. Turning quick
// input off leaves the package's registration for every user, and says so.
TEST_F(BrowserIntegrationTest, AFreshHomeIsRegisteredAndThePackagesRegistrationIsToldApart) {
  fs::create_directories(root_ / "bin");
  std::ofstream(root_ / "bin" / "chromium") << "#!/bin/sh\n";
  fs::permissions(root_ / "bin" / "chromium", fs::perms::owner_all);
  const bridge::UserPlaces places{config_.string(), "", (root_ / "bin").string(),
                                  (root_ / "system").string()};
  const auto unreached = [&] { return QuickInputUnreached(bridge::ReadBrowserLinks(places, "")); };
  EXPECT_TRUE(unreached());
  EXPECT_EQ(RegisterQuickInput(BuiltPrograms(), places).result, RegistrationResult::kDone);
  EXPECT_EQ(Read(Manifest("chromium"))["path"], fs::canonical(HAYATE_BINARY).string());
  // What registering writes is what the check reads: OK does not ask again.
  EXPECT_FALSE(unreached());

  EXPECT_EQ(UnregisterQuickInput(places).result, RegistrationResult::kDone);
  const fs::path system =
      root_ / "system/etc/chromium/native-messaging-hosts/jp.hoshizora.hayate.json";
  fs::create_directories(system.parent_path());
  std::ofstream(system) << bridge::NativeHostInstaller::Manifest(HAYATE_BINARY).dump();
  EXPECT_EQ(RegisterQuickInput(BuiltPrograms(), places).result, RegistrationResult::kDone);
  EXPECT_FALSE(fs::exists(Manifest("chromium")));  // the package's one serves
  EXPECT_FALSE(unreached());
  EXPECT_EQ(UnregisterQuickInput(places).result, RegistrationResult::kStillSystemWide);
}

TEST(BrowserLinkRowsTest, EachBrowserIsShownWithItsRegistrationsAndTheWayItsExtensionComes) {
  using bridge::HostReach;
  const std::vector<bridge::BrowserLink> links = {
      {"Chromium", bridge::BrowserKind::kChromium, HostReach::kSystem, HostReach::kSystem, true},
      {"Brave", bridge::BrowserKind::kChromium, HostReach::kUser, HostReach::kNone, false},
      {"Google Chrome", bridge::BrowserKind::kChromium, HostReach::kMissingProgram,
       HostReach::kMissingProgram, false},
      {"Firefox", bridge::BrowserKind::kFirefox, HostReach::kNone, HostReach::kUser, false},
  };
  const std::vector<std::vector<std::string>> expected = {
      {"Chromium", "すべてのユーザーに登録済み", "すべてのユーザーに登録済み",
       "パッケージから自動で追加"},
      {"Brave", "このユーザーに登録済み", "未登録", "デベロッパーモードで読み込む"},
      {"Google Chrome", "登録先のプログラムがありません", "登録先のプログラムがありません",
       "デベロッパーモードで読み込む"},
      {"Firefox", "未登録", "このユーザーに登録済み", "about:debugging で一時的に読み込む"},
  };
  // Registering again would mend Google Chrome's gone program and Firefox's
  // missing registration, not what serves already.
  EXPECT_FALSE(QuickInputUnreached({links[0], links[1]}));
  EXPECT_TRUE(QuickInputUnreached({links[2]}));
  EXPECT_TRUE(QuickInputUnreached({links[3]}));
  EXPECT_FALSE(QuickInputUnreached({}));
  const auto rows = BrowserLinkRows(links);
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(
        (std::vector{rows[i].browser, rows[i].quick_input, rows[i].fill_button, rows[i].extension}),
        expected[i]);
}

}  // namespace
}  // namespace kakikomi::app
