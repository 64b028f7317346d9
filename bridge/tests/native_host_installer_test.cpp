/*
 * Tests NativeHostInstaller against a fresh home folder made for each test, plus ForeignCaller's
 * check of the arguments a browser starts a host with. Each test first creates the browser
 * folders, programs or system manifests that decide where the installer writes. It then calls
 * Register and checks the outcomes it returns and the manifest JSON on disk. Finally it checks
 * that Unregister deletes only the host's own manifests.
 */
#include "bridge/native_host_installer.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/bridge_shared.h"
#include "bridge/extension_ids.h"
#include "bridge/host_caller.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets its own home, named from the run's random seed and the test's name, so no two
// tests share files.
class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest() {
    home_ =
        fs::temp_directory_path() /
        ("hakobune-installer-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same seed and name would make browsers look
    // present, so it is cleared before use.
    fs::remove_all(home_);
    // Only .config is made, so no browser looks installed until a test makes that browser's
    // folder.
    fs::create_directories(home_ / ".config");
  }
  ~InstallerTest() override { fs::remove_all(home_); }
  fs::path Config() const { return home_ / ".config"; }
  // For example, ManifestIn("chromium") is
  // <home>/.config/chromium/NativeMessagingHosts/jp.hoshizora.hayate.json.
  fs::path ManifestIn(const char* folder) const {
    return Config() / folder / "NativeMessagingHosts" / "jp.hoshizora.hayate.json";
  }

  // The unpacked extension's fixed id first, then the packed one this build
  // signs, where it packs one.
  static void ExpectOurOrigins(const json& manifest) {
    json expected = json::array({"chrome-extension://pjdnkabdmfgjfncgjgkjmeacmhfnlamn/"});
    if (!PackedExtensionId().empty())
      expected.push_back("chrome-extension://" + PackedExtensionId() + "/");
    // Whole arrays are compared, so both the order and the count of the origins matter.
    EXPECT_EQ(manifest["allowed_origins"], expected);
  }
  // An executable `name` in `folder`, as an installed program would be.
  static void MakeProgram(const fs::path& folder, const char* name) {
    fs::create_directories(folder);
    // Only the executable bit matters here, not what the script does.
    std::ofstream(folder / name) << "#!/bin/sh\n";
    // owner_all gives the owner read, write and execute, so a lookup by file permissions treats
    // the file as a program.
    fs::permissions(folder / name, fs::perms::owner_all);
  }

  fs::path home_;
};

// The chromium folder has no NativeMessagingHosts yet, while the second browser's folder already
// has one. The other.host.json manifest belongs to someone else and must survive Unregister.
TEST_F(InstallerTest, RegistersOnlyWithTheBrowsersThatAreThereAndUnregistersAgain) {
  fs::create_directories(Config() / "chromium");
  fs::create_directories(Config() / "BraveSoftware/Brave-Browser/NativeMessagingHosts");
  const fs::path other = Config() / "chromium/NativeMessagingHosts/other.host.json";
  fs::create_directories(other.parent_path());
  std::ofstream(other) << "{}";

  NativeHostInstaller installer(Config().string());
  auto registered = installer.Register("/opt/hakobune/bin/hayate");
  // One outcome per browser folder that exists. No relay path is given, so each browser gets only
  // the quick-input manifest.
  ASSERT_EQ(registered.size(), 2u);
  for (const auto& outcome : registered) EXPECT_TRUE(outcome.done) << outcome.browser;

  json manifest = json::parse(std::ifstream(ManifestIn("chromium")));
  EXPECT_EQ(manifest["name"], kQuickInputHost);
  EXPECT_EQ(manifest["path"], "/opt/hakobune/bin/hayate");
  EXPECT_EQ(manifest["type"], "stdio");
  ExpectOurOrigins(manifest);
  EXPECT_TRUE(fs::exists(ManifestIn("BraveSoftware/Brave-Browser")));
  EXPECT_FALSE(fs::exists(Config() / "google-chrome"));  // not installed: left alone

  // Unregister reports one entry per manifest it removed. Here that is one per browser.
  auto removed = installer.Unregister();
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));
  EXPECT_FALSE(fs::exists(ManifestIn("BraveSoftware/Brave-Browser")));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(installer.Unregister().empty());  // twice is harmless
}

// With a relay path, each browser gets a second manifest, so one browser yields 2 outcomes.
TEST_F(InstallerTest, TheRelayToTheMainProgramIsRegisteredBesideQuickInput) {
  fs::create_directories(Config() / "chromium");
  NativeHostInstaller installer(Config().string());
  ASSERT_EQ(installer.Register("/opt/h/hayate", "/opt/h/hakobune-bridge").size(), 2u);
  const fs::path relay = Config() / "chromium/NativeMessagingHosts/jp.hoshizora.hakobune.json";
  json manifest = json::parse(std::ifstream(relay));
  EXPECT_EQ(manifest["name"], kRelayHost);
  EXPECT_EQ(manifest["path"], "/opt/h/hakobune-bridge");
  ExpectOurOrigins(manifest);
  EXPECT_EQ(installer.Unregister().size(), 2u);
  EXPECT_FALSE(fs::exists(relay));
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));
  // A relative relay path registers nothing at all.
  EXPECT_TRUE(installer.Register("/opt/h/hayate", "bin/hakobune-bridge").empty());
}

// Passing a home lets the installer see ~/.mozilla. Firefox's manifests name the add-on under
// allowed_extensions and carry no allowed_origins.
TEST_F(InstallerTest, FirefoxAloneIsRegisteredBelowHomeByItsAddOnId) {
  // Only Firefox has run: ~/.mozilla exists, ~/.config holds no browser.
  fs::create_directories(home_ / ".mozilla");
  const NativeHostInstaller installer(Config().string(), home_.string());
  const auto registered = installer.Register("/opt/h/hayate", "/opt/h/hakobune-bridge");
  // Two hosts for the one browser give two outcomes, both for Firefox.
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
  // The folder stays behind but both files in it are gone.
  EXPECT_TRUE(fs::is_empty(hosts));
}

// A new user of a recent Firefox has only ~/.config/mozilla; Firefox still
// reads the manifests from ~/.mozilla.
TEST_F(InstallerTest, AFirefoxProfileUnderTheConfigurationHomeIsRegisteredInDotMozilla) {
  // The mozilla folder under .config is the only sign of Firefox. The manifest still goes below
  // home, and nothing is made under .config/mozilla.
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

// The first Register writes one manifest in chromium and one in ~/.mozilla, giving 2 outcomes.
TEST_F(InstallerTest, FirefoxBesideChromiumAndNoFirefoxWithoutAHome) {
  fs::create_directories(Config() / "chromium");
  fs::create_directories(home_ / ".mozilla");
  EXPECT_EQ(NativeHostInstaller(Config().string(), home_.string()).Register("/opt/h/hayate").size(),
            2u);
  EXPECT_TRUE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));

  // An installer told of no home folder neither writes nor removes there.
  const NativeHostInstaller without_home(Config().string());
  // Without a home, only the chromium manifest is found and removed; the Firefox file stays.
  EXPECT_EQ(without_home.Unregister().size(), 1u);
  EXPECT_TRUE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));
  // With an empty configuration path and a home, the one removal is the Firefox manifest.
  EXPECT_EQ(NativeHostInstaller("", home_.string()).Unregister().size(), 1u);
  EXPECT_FALSE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));
}

TEST_F(InstallerTest, ARelativeHostPathRegistersNothing) {
  fs::create_directories(Config() / "chromium");
  // Register returns no outcomes for a relative host path and writes nothing.
  EXPECT_TRUE(NativeHostInstaller(Config().string()).Register("bin/hayate").empty());
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));
}

// A browser installed but never started has no folder yet: registering
// makes it, so that quick input works at the browser's first start.
TEST_F(InstallerTest, AnInstalledBrowserThatNeverRanGetsItsFolderMade) {
  // No browser folder exists. The browsers are known only as executables on the search path given
  // in UserPlaces.
  MakeProgram(home_ / "bin", "chromium");
  MakeProgram(home_ / "bin", "firefox-esr");
  // The search path lists a relative entry first. The programs are found through the absolute
  // entry after it.
  const UserPlaces places{Config().string(), home_.string(),
                          "relative/bin:" + (home_ / "bin").string(), ""};
  const auto registered = NativeHostInstaller(places).Register("/opt/h/hayate");
  ASSERT_EQ(registered.size(), 2u);
  for (const auto& outcome : registered) EXPECT_TRUE(outcome.done) << outcome.browser;
  EXPECT_TRUE(fs::exists(ManifestIn("chromium")));
  EXPECT_TRUE(fs::exists(home_ / ".mozilla/native-messaging-hosts/jp.hoshizora.hayate.json"));
  EXPECT_FALSE(fs::exists(Config() / "google-chrome"));  // neither run nor installed
}

// Chromium reads a per-user manifest before the system-wide one: one made
// beside the package's would only hide it.
TEST_F(InstallerTest, WhereThePackageNamesTheSameProgramNothingIsWrittenForTheUser) {
  // The root makes root/etc/chromium/native-messaging-hosts stand in for the system folder. Its
  // manifest is written with the same Manifest() the installer uses, so the paths compare equal.
  fs::create_directories(Config() / "chromium");
  const fs::path root = home_ / "root";
  const fs::path system = root / "etc/chromium/native-messaging-hosts/jp.hoshizora.hayate.json";
  fs::create_directories(system.parent_path());
  std::ofstream(system) << NativeHostInstaller::Manifest("/usr/bin/hayate").dump();
  const NativeHostInstaller installer(UserPlaces{Config().string(), "", "", root.string()});

  // When the system manifest already names the same program, the outcome is done and system_wide,
  // and it points at the system file.
  const auto same = installer.Register("/usr/bin/hayate");
  ASSERT_EQ(same.size(), 1u);
  EXPECT_TRUE(same[0].done && same[0].system_wide);
  EXPECT_EQ(same[0].manifest_path, system.string());
  EXPECT_FALSE(fs::exists(ManifestIn("chromium")));

  // A build of its own is registered for the user, over the package's.
  const auto other = installer.Register("/home/u/build/bin/hayate");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_FALSE(other[0].system_wide);
  ASSERT_TRUE(fs::exists(ManifestIn("chromium")));
  // Once the user has a manifest, the package's program goes there too.
  const auto back = installer.Register("/usr/bin/hayate");
  EXPECT_FALSE(back[0].system_wide);
  EXPECT_EQ(json::parse(std::ifstream(ManifestIn("chromium")))["path"], "/usr/bin/hayate");
}

// ForeignCaller returns an empty string for an allowed start. Otherwise it returns the arguments
// after the program name, joined by a space.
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
    // c.argv.size() is cast to int to serve as argc.
    EXPECT_EQ(ForeignCaller(static_cast<int>(c.argv.size()), c.argv.data()), c.caller) << c.name;
  }
  // The packed extension the package installs is ours as well.
  if (PackedExtensionId().empty()) return;
  const std::string packed = "chrome-extension://" + PackedExtensionId() + "/";
  const char* argv[] = {"hayate", packed.c_str()};
  EXPECT_EQ(ForeignCaller(2, argv), "");
}

}  // namespace
}  // namespace kakikomi::bridge
