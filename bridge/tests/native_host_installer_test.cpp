#include "bridge/native_host_installer.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/bridge_shared.h"
#include "bridge/host_caller.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest() {
    home_ =
        fs::temp_directory_path() /
        ("hakobune-installer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_ / ".config");
  }
  ~InstallerTest() override { fs::remove_all(home_); }
  fs::path Config() const { return home_ / ".config"; }
  fs::path ManifestIn(const char* folder) const {
    return Config() / folder / "NativeMessagingHosts" / "jp.hoshizora.hayate.json";
  }

  fs::path home_;
};

TEST_F(InstallerTest, RegistersOnlyWithTheBrowsersThatAreThereAndUnregistersAgain) {
  fs::create_directories(Config() / "chromium");
  fs::create_directories(Config() / "BraveSoftware/Brave-Browser/NativeMessagingHosts");
  const fs::path other = Config() / "chromium/NativeMessagingHosts/other.host.json";
  fs::create_directories(other.parent_path());
  std::ofstream(other) << "{}";

  NativeHostInstaller installer(Config().string());
  auto registered = installer.Register("/opt/hakobune/bin/hayate");
  ASSERT_EQ(registered.size(), 2u);
  for (const auto& outcome : registered) EXPECT_TRUE(outcome.done) << outcome.browser;

  json manifest = json::parse(std::ifstream(ManifestIn("chromium")));
  EXPECT_EQ(manifest["name"], kQuickInputHost);
  EXPECT_EQ(manifest["path"], "/opt/hakobune/bin/hayate");
  EXPECT_EQ(manifest["type"], "stdio");
  EXPECT_EQ(manifest["allowed_origins"],
            json::array({"chrome-extension://pjdnkabdmfgjfncgjgkjmeacmhfnlamn/"}));
  EXPECT_TRUE(fs::exists(ManifestIn("BraveSoftware/Brave-Browser")));
  EXPECT_FALSE(fs::exists(Config() / "google-chrome"));  // not installed: left alone

  auto removed = installer.Unregister();
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));
  EXPECT_FALSE(fs::exists(ManifestIn("BraveSoftware/Brave-Browser")));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(installer.Unregister().empty());  // twice is harmless
}

TEST_F(InstallerTest, TheRelayToTheMainProgramIsRegisteredBesideQuickInput) {
  fs::create_directories(Config() / "chromium");
  NativeHostInstaller installer(Config().string());
  ASSERT_EQ(installer.Register("/opt/h/hayate", "/opt/h/hakobune-bridge").size(), 2u);
  const fs::path relay = Config() / "chromium/NativeMessagingHosts/jp.hoshizora.hakobune.json";
  json manifest = json::parse(std::ifstream(relay));
  EXPECT_EQ(manifest["name"], kRelayHost);
  EXPECT_EQ(manifest["path"], "/opt/h/hakobune-bridge");
  EXPECT_EQ(manifest["allowed_origins"],
            json::array({"chrome-extension://pjdnkabdmfgjfncgjgkjmeacmhfnlamn/"}));
  EXPECT_EQ(installer.Unregister().size(), 2u);
  EXPECT_FALSE(fs::exists(relay));
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));
  // A relative relay path registers nothing at all.
  EXPECT_TRUE(installer.Register("/opt/h/hayate", "bin/hakobune-bridge").empty());
}

TEST_F(InstallerTest, FirefoxAloneIsRegisteredBelowHomeByItsAddOnId) {
  // Only Firefox has run: ~/.mozilla exists, ~/.config holds no browser.
  fs::create_directories(home_ / ".mozilla");
  const NativeHostInstaller installer(Config().string(), home_.string());
  const auto registered = installer.Register("/opt/h/hayate", "/opt/h/hakobune-bridge");
  ASSERT_EQ(registered.size(), 2u);
  const fs::path hosts = home_ / ".mozilla" / "native-messaging-hosts";
  const std::pair<const char*, const char*> expected[] = {
      {"jp.hoshizora.hayate", "/opt/h/hayate"},
      {"jp.hoshizora.hakobune", "/opt/h/hakobune-bridge"},
  };
  for (const auto& [host, path] : expected) {
    const fs::path file = hosts / (std::string(host) + ".json");
    ASSERT_TRUE(fs::exists(file)) << file;
    json manifest = json::parse(std::ifstream(file));
    EXPECT_EQ(manifest["name"], host);
    EXPECT_EQ(manifest["path"], path);
    EXPECT_EQ(manifest["type"], "stdio");
    EXPECT_EQ(manifest["allowed_extensions"], json::array({"hakobune@hoshizora.jp"}));
    EXPECT_FALSE(manifest.contains("allowed_origins"));
  }
  for (const auto& outcome : registered) {
    EXPECT_EQ(outcome.browser, "Firefox");
    EXPECT_TRUE(outcome.done);
  }
  EXPECT_EQ(installer.Unregister().size(), 2u);
  EXPECT_TRUE(fs::is_empty(hosts));
}

// A new user of a recent Firefox has only ~/.config/mozilla; Firefox still
// reads the manifests from ~/.mozilla.
TEST_F(InstallerTest, AFirefoxProfileUnderTheConfigurationHomeIsRegisteredInDotMozilla) {
  fs::create_directories(Config() / "mozilla" / "firefox");
  const NativeHostInstaller installer(Config().string(), home_.string());
  const auto registered = installer.Register("/opt/h/hayate");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].manifest_path,
            (home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json").string());
  EXPECT_TRUE(registered[0].done);
  EXPECT_FALSE(fs::exists(Config() / "mozilla" / "native-messaging-hosts"));
  EXPECT_EQ(installer.Unregister().size(), 1u);
}

TEST_F(InstallerTest, FirefoxBesideChromiumAndNoFirefoxWithoutAHome) {
  fs::create_directories(Config() / "chromium");
  fs::create_directories(home_ / ".mozilla");
  EXPECT_EQ(NativeHostInstaller(Config().string(), home_.string()).Register("/opt/h/hayate").size(),
            2u);
  EXPECT_TRUE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));

  // An installer told of no home folder neither writes nor removes there.
  const NativeHostInstaller without_home(Config().string());
  EXPECT_EQ(without_home.Unregister().size(), 1u);
  EXPECT_TRUE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));
  EXPECT_EQ(NativeHostInstaller("", home_.string()).Unregister().size(), 1u);
  EXPECT_FALSE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));
}

TEST_F(InstallerTest, ARelativeHostPathRegistersNothing) {
  fs::create_directories(Config() / "chromium");
  EXPECT_TRUE(NativeHostInstaller(Config().string()).Register("bin/hayate").empty());
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));
}

TEST(ForeignCallerTest, OnlyOurExtensionInEitherBrowserMayStartAHost) {
  struct Case {
    const char* name;
    std::vector<const char*> argv;
    std::string caller;  // empty: allowed
  };
  const Case cases[] = {
      {"started by hand", {"hayate"}, ""},
      {"Chromium, our origin",
       {"hayate", "chrome-extension://pjdnkabdmfgjfncgjgkjmeacmhfnlamn/"},
       ""},
      {"Chromium, another origin",
       {"hayate", "chrome-extension://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/"},
       "chrome-extension://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/"},
      {"Firefox, our add-on",
       {"hayate", "/home/u/.mozilla/native-messaging-hosts/jp.hoshizora.hayate.json",
        "hakobune@hoshizora.jp"},
       ""},
      {"Firefox, another add-on",
       {"hayate", "/m/jp.hoshizora.hayate.json", "other@example.com"},
       "/m/jp.hoshizora.hayate.json other@example.com"},
      {"Firefox's manifest path alone",
       {"hayate", "/m/jp.hoshizora.hayate.json"},
       "/m/jp.hoshizora.hayate.json"},
      {"our add-on id in the wrong place",
       {"hayate", "hakobune@hoshizora.jp"},
       "hakobune@hoshizora.jp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForeignCaller(static_cast<int>(c.argv.size()), c.argv.data()), c.caller) << c.name;
  }
}

}  // namespace
}  // namespace kakikomi::bridge
