// The package's files for every user's browsers: host manifests in each
// browser's system-wide folder naming the installed programs, and the file
// from which Chromium and Chrome install the packed extension.
#include "bridge/system_browser_files.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bridge/extension_ids.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A prefix of /usr, with or without a trailing slash, keeps the browser's path as it is. Any other
// prefix drops a leading /usr and puts the rest below the prefix. For example, /usr/local with
// /usr/share/chromium/extensions gives /usr/local/share/chromium/extensions, while
// /etc/opt/chrome/native-messaging-hosts gives /usr/local/etc/opt/chrome/native-messaging-hosts.
TEST(SystemPathForTest, ThePackageWritesWhereBrowsersReadAnyOtherPrefixBelowItself) {
  const struct {
    const char* prefix;
    const char* absolute;
    const char* expected;
  } cases[] = {
      {"/usr", "/etc/chromium/native-messaging-hosts", "/etc/chromium/native-messaging-hosts"},
      {"/usr/", "/usr/lib/mozilla/native-messaging-hosts",
       "/usr/lib/mozilla/native-messaging-hosts"},
      {"/usr/local", "/etc/opt/chrome/native-messaging-hosts",
       "/usr/local/etc/opt/chrome/native-messaging-hosts"},
      {"/usr/local", "/usr/share/chromium/extensions", "/usr/local/share/chromium/extensions"},
      {"/tmp/p", "/usr/lib/mozilla/native-messaging-hosts",
       "/tmp/p/lib/mozilla/native-messaging-hosts"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemPathFor(c.prefix, c.absolute), c.expected) << c.prefix << " " << c.absolute;
}

// WriteSystemBrowserFiles writes below root_ as if it were /. The folder is named by the test and
// removed before and after each test.
class SystemBrowserFilesTest : public ::testing::Test {
 protected:
  SystemBrowserFilesTest() {
    root_ = fs::temp_directory_path() /
            ("hakobune-system-files-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
  }
  ~SystemBrowserFilesTest() override { fs::remove_all(root_); }
  json Read(const std::string& relative) const {
    std::ifstream in(root_ / relative);
    // With exceptions off, a missing or malformed file yields a discarded value. The is_object
    // check then fails instead of the test throwing.
    return json::parse(in, nullptr, false);
  }

  fs::path root_;
};

TEST_F(SystemBrowserFilesTest, EveryBrowsersFolderNamesTheInstalledProgramsAndOurExtensions) {
  // In the checks below, the plan supplies the prefix, the packed extension's path, its version,
  // and the id used as the external file's name.
  const SystemFilesPlan plan{"/usr", "/usr/share/hakobune/hakobune.crx", "2.5.1",
                             "abcdefghabcdefghabcdefghabcdefgh"};
  std::string failed;
  const auto written = WriteSystemBrowserFiles(root_.string(), plan, &failed);
  EXPECT_EQ(failed, "");

  // Each of the four Chromium-family folders gets both host manifests.
  for (const char* folder : {"etc/chromium", "etc/opt/chrome", "etc/opt/edge", "etc/opt/brave"}) {
    const std::string hosts = std::string(folder) + "/native-messaging-hosts/";
    const json quick = Read(hosts + "jp.hoshizora.hayate.json");
    ASSERT_TRUE(quick.is_object()) << folder;
    EXPECT_EQ(quick["path"], "/usr/bin/hayate") << folder;
    EXPECT_EQ(quick["allowed_origins"], json(OurChromiumOrigins())) << folder;
    EXPECT_EQ(Read(hosts + "jp.hoshizora.hakobune.json")["path"], "/usr/bin/hakobune-bridge");
  }
  const json firefox = Read("usr/lib/mozilla/native-messaging-hosts/jp.hoshizora.hayate.json");
  EXPECT_EQ(firefox["path"], "/usr/bin/hayate");
  EXPECT_EQ(firefox["allowed_extensions"], json::array({"hakobune@hoshizora.jp"}));

  for (const char* folder :
       {"usr/share/chromium/extensions", "usr/share/google-chrome/extensions"}) {
    const json external = Read(std::string(folder) + "/abcdefghabcdefghabcdefghabcdefgh.json");
    EXPECT_EQ(external, json({{"external_crx", "/usr/share/hakobune/hakobune.crx"},
                              {"external_version", "2.5.1"}}))
        << folder;
  }
  // Chrome's three channels share one folder: each file is written once.
  EXPECT_EQ(written.size(), 2u * 5 + 2);
  for (const std::string& file : written)
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read)
        << file;
}

TEST_F(SystemBrowserFilesTest, WithoutAPackedExtensionOnlyTheHostsAreWrittenAndAFailureIsNamed) {
  // An empty extension path means no external extension files, leaving only the 10 host manifests.
  // The prefix /opt/hk puts programs in /opt/hk/bin.
  const auto written = WriteSystemBrowserFiles(root_.string(), {"/opt/hk", "", "", ""}, nullptr);
  EXPECT_EQ(written.size(), 2u * 5);
  EXPECT_EQ(Read("opt/hk/etc/chromium/native-messaging-hosts/jp.hoshizora.hayate.json")["path"],
            "/opt/hk/bin/hayate");
  EXPECT_FALSE(fs::exists(root_ / "opt/hk/share/chromium"));

  // A file where a folder must go.
  fs::remove_all(root_);
  fs::create_directories(root_ / "etc");
  // A regular file at etc/chromium stops the folder from being made. The call returns no files and
  // names the first manifest it could not write.
  std::ofstream(root_ / "etc/chromium") << "x";
  std::string failed;
  EXPECT_TRUE(WriteSystemBrowserFiles(root_.string(), {"/usr", "", "", ""}, &failed).empty());
  EXPECT_EQ(failed,
            (root_ / "etc/chromium/native-messaging-hosts/jp.hoshizora.hayate.json").string());
}

}  // namespace
}  // namespace kakikomi::bridge
