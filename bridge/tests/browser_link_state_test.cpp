// The settings dialog's view of each browser: which of our programs the
// browser would start, found as the browser finds it.
#include "bridge/browser_link_state.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "bridge/native_host_installer.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;

class BrowserLinkStateTest : public ::testing::Test {
 protected:
  BrowserLinkStateTest() {
    base_ = fs::temp_directory_path() /
            ("hakobune-link-state-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(base_);
    fs::create_directories(base_ / "bin");
    // A program the browser could start.
    hayate_ = (base_ / "bin/hayate").string();
    std::ofstream(hayate_) << "#!/bin/sh\n";
    fs::permissions(hayate_, fs::perms::owner_all);
    places_ = {(base_ / "config").string(), (base_ / "home").string(), "",
               (base_ / "root").string()};
  }
  ~BrowserLinkStateTest() override { fs::remove_all(base_); }

  void Write(const fs::path& file, const std::string& program) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << NativeHostInstaller::Manifest(program).dump();
  }
  fs::path UserHosts(const char* folder) {
    return base_ / "config" / folder / "NativeMessagingHosts";
  }
  fs::path SystemHosts(const char* folder) { return base_ / "root" / folder; }

  fs::path base_;
  std::string hayate_;
  UserPlaces places_;
};

TEST_F(BrowserLinkStateTest, EachBrowserShowsWhichRegistrationItWouldUse) {
  // Chromium: the package's registration only, and the packed extension.
  fs::create_directories(base_ / "config/chromium");
  Write(SystemHosts("etc/chromium/native-messaging-hosts") / "jp.hoshizora.hayate.json", hayate_);
  fs::create_directories(base_ / "root/usr/share/chromium/extensions");
  std::ofstream(base_ / "root/usr/share/chromium/extensions/idid.json") << "{}";
  // Chrome: a user manifest naming a build that is gone hides the package's.
  Write(UserHosts("google-chrome") / "jp.hoshizora.hayate.json", "/gone/hayate");
  Write(SystemHosts("etc/opt/chrome/native-messaging-hosts") / "jp.hoshizora.hayate.json", hayate_);
  // Brave: this user's registration of both programs.
  Write(UserHosts("BraveSoftware/Brave-Browser") / "jp.hoshizora.hayate.json", hayate_);
  Write(UserHosts("BraveSoftware/Brave-Browser") / "jp.hoshizora.hakobune.json", hayate_);
  // Edge: the package's manifests, but Edge neither ran nor is installed.
  Write(SystemHosts("etc/opt/edge/native-messaging-hosts") / "jp.hoshizora.hayate.json", hayate_);
  // Firefox: has run, nothing registered.
  fs::create_directories(base_ / "home/.mozilla");

  const auto links = ReadBrowserLinks(places_, "idid");
  ASSERT_EQ(links.size(), 4u);
  const struct {
    const char* browser;
    HostReach quick_input;
    HostReach relay;
    bool packaged;
  } expected[] = {
      {"Chromium", HostReach::kSystem, HostReach::kNone, true},
      {"Google Chrome", HostReach::kMissingProgram, HostReach::kNone, false},
      {"Brave", HostReach::kUser, HostReach::kUser, false},
      {"Firefox", HostReach::kNone, HostReach::kNone, false},
  };
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(expected[i].browser);
    EXPECT_EQ(links[i].browser, expected[i].browser);
    EXPECT_EQ(links[i].quick_input, expected[i].quick_input);
    EXPECT_EQ(links[i].relay, expected[i].relay);
    EXPECT_EQ(links[i].packaged_extension, expected[i].packaged);
  }
  // Without a packed extension of this build, none counts as packaged.
  EXPECT_FALSE(ReadBrowserLinks(places_, "")[0].packaged_extension);
}

TEST_F(BrowserLinkStateTest, AnInstalledBrowserIsListedBeforeItFirstRuns) {
  EXPECT_TRUE(ReadBrowserLinks(places_, "").empty());
  fs::create_directories(base_ / "usr-bin");
  std::ofstream(base_ / "usr-bin/firefox-esr") << "x";
  fs::permissions(base_ / "usr-bin/firefox-esr", fs::perms::owner_all);
  places_.program_path = (base_ / "usr-bin").string();
  const auto links = ReadBrowserLinks(places_, "");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].browser, "Firefox");
  EXPECT_EQ(links[0].quick_input, HostReach::kNone);
}

}  // namespace
}  // namespace kakikomi::bridge
