// Every command and host given what is not its input: a missing file, a
// folder, an empty file, binary bytes, a truncated backup, a profile of the
// wrong types, damaged stores. Each says so in one line on stderr, exits
// non-zero, prints nothing on stdout and writes nothing anywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "tests/data/backup_lines.h"
#include "tests/data/test_home.h"
#include "tests/support/run_kakikomi.h"

namespace kakikomi {
namespace {

namespace fs = std::filesystem;
using data_testing::ReadBytes;
using data_testing::WriteBytes;
using test_support::ShellQuote;

std::string Binary(size_t size) {
  std::mt19937 random(16);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  bytes[10] = '\0';
  return bytes;
}

std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    files[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : "/";
  return files;
}

class BadInputTest : public data_testing::StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    scratch_ = root_ + "/scratch/";
    fs::create_directories(scratch_ + "folder");
    WriteBytes(scratch_ + "empty", "");
    WriteBytes(scratch_ + "binary", Binary(4096));
    WriteBytes(scratch_ + "wrong_types.json", "{\"SeiKanji\": 5, \"BirthYear\": \"1990\"}");

    data_testing::BackupLines backup;
    backup.slots[0] = data_testing::SampleProfile();
    backup.closing.back() = "0";
    std::string plain;
    for (const std::string& line : backup.Lines()) plain += line + "\n";
    const std::string encrypted = data_testing::TestRc4(plain);
    WriteBytes(scratch_ + "truncated.dat", encrypted.substr(0, encrypted.size() / 2));

    // A home whose stores are all damaged, and one with a profile in it.
    WriteBytes(scratch_ + "damaged/HOSHIZORA/Hakobune2.0/registry.json", Binary(300));
    WriteBytes(scratch_ + "damaged/HOSHIZORA/Kazaguruma/reg_1.dat", "");
    WriteBytes(scratch_ + "damaged/HOSHIZORA/Kazaguruma/reg_2.dat", Binary(2000));
    WriteBytes(root_ + "/good.dat", encrypted);
    ASSERT_EQ(
        Run("backup import " + Q(root_ + "/good.dat") + " --yes --home " + Q(scratch_ + "good"))
            .status,
        0);
  }

  static std::string Q(const std::string& path) { return ShellQuote(path); }
  std::string S(const std::string& name) const { return Q(scratch_ + name); }

  struct Result {
    int status;
    std::string out, err;
  };
  // Runs `command` (a kakikomi command line, or a shell line when `shell`)
  // with its own config home, so no real browser profile is touched.
  Result Run(const std::string& args, bool shell = false) {
    const std::string out = root_ + "/out.txt", err = root_ + "/err.txt";
    const std::string command = "env -u HAKOBUNE_HOME XDG_CONFIG_HOME=" + Q(scratch_ + "config") +
                                " XDG_DATA_HOME=" + Q(scratch_ + "data") + " " +
                                (shell ? args : Q(KAKIKOMI_BINARY) + " " + args) + " >" + Q(out) +
                                " 2>" + Q(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
  }

  void ExpectRefused(const std::string& args, bool shell = false) {
    SCOPED_TRACE(args);
    const auto before = Snapshot(scratch_);
    const Result result = Run(args, shell);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "not one line: " << result.err;
    EXPECT_EQ(result.err.find("usage"), std::string::npos) << result.err;
    EXPECT_EQ(Snapshot(scratch_), before) << "something was written";
  }

  std::string scratch_;
};

const char* const kNotInputs[] = {"missing", "folder", "empty", "binary"};

// Asking for the usage is no mistake: it goes to stdout with success, while
// no command at all is one.
TEST_F(BadInputTest, TheUsageAskedForIsASuccessAndNoCommandIsNot) {
  for (const char* asked : {"--help", "-h", "help"}) {
    const Result result = Run(asked);
    EXPECT_EQ(result.status, 0) << asked;
    EXPECT_EQ(result.out.rfind("usage: kakikomi COMMAND", 0), 0u) << asked;
    EXPECT_EQ(result.err, "") << asked;
  }
  const Result none = Run("");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("usage: kakikomi COMMAND"), std::string::npos);
}

TEST_F(BadInputTest, PageFilesThatAreNoPages) {
  const std::string profile = Q(HAKOBUNE_SOURCE_DIR "/examples/profile.json");
  for (const char* page : kNotInputs) {
    ExpectRefused("dump " + S(page));
    ExpectRefused("fill " + S(page) + " --profile " + profile + " --html " + S("out.html"));
    ExpectRefused("fill " + S(page) + " --home " + S("good") + " --user 0");
  }
}

TEST_F(BadInputTest, ProfilesAndStoresThatAreNoProfiles) {
  const std::string page = Q(HAKOBUNE_SOURCE_DIR "/examples/page.html");
  for (const char* profile : {"missing", "folder", "empty", "binary", "wrong_types.json"})
    ExpectRefused("fill " + page + " --profile " + S(profile) + " --html " + S("out.html"));
  for (const char* home : {"damaged", "missing", "binary", "empty"}) {
    ExpectRefused("fill " + page + " --home " + S(home) + " --user 0 --html " + S("out.html"));
    ExpectRefused("show --home " + S(home));
  }
}

TEST_F(BadInputTest, BackupsThatAreNoBackups) {
  for (const char* file : {"missing", "folder", "empty", "binary", "truncated.dat"})
    ExpectRefused("backup import " + S(file) + " --yes --home " + S("good"));
  // Export needs a file to write, beside a folder that exists.
  ExpectRefused("backup export " + S("folder") + " --home " + S("good"));
  ExpectRefused("backup export " + S("missing/backup.dat") + " --home " + S("good"));
  ExpectRefused("backup export " + S("x.dat") + " --home " + S("damaged"));
}

TEST_F(BadInputTest, QuickInputProgramsThatAreNoPrograms) {
  for (const char* host : kNotInputs) ExpectRefused("browser register --host " + S(host));
}

#ifdef HAYATE_BINARY
TEST_F(BadInputTest, HostGivenAStreamThatIsNoMessages) {
  const std::string header_only = std::string("\x10\0\0\0", 4);
  WriteBytes(scratch_ + "truncated_frame", header_only + "{\"type\":");
  for (const char* input : {"empty", "binary", "truncated_frame"})
    ExpectRefused(Q(HAYATE_BINARY) + " < " + S(input), /*shell=*/true);
}
#endif

}  // namespace
}  // namespace kakikomi
