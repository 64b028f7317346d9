// kakikomi postal CODE: the table the build made, as a user reads it, and
// the one line a bad code or an unusable table gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/run_kakikomi.h"

namespace kakikomi {
namespace {

namespace fs = std::filesystem;
using test_support::RunKakikomi;
using test_support::ShellQuote;

// Joins an address entry's three kanji parts and three kana parts into one "kanji / kana" string,
// so one expectation covers all six fields; each field is read as a string.
std::string Line(const nlohmann::json& a) {
  return a["ToDouHuKen"].get<std::string>() + " " + a["ShiKuGun"].get<std::string>() + " " +
         a["ChouSon"].get<std::string>() + " / " + a["ToDouHuKenKana"].get<std::string>() + " " +
         a["ShiKuGunKana"].get<std::string>() + " " + a["ChouSonKana"].get<std::string>();
}

TEST(CliPostalTest, PrintsTheAddressesOfACode) {
  // The bare seven digits and the hyphenated form must both succeed and report the same code,
  // "1000001".
  for (const char* code : {"1000001", "100-0001"}) {
    const auto run = RunKakikomi(std::string("postal ") + code);
    ASSERT_EQ(run.status, 0) << code;
    const nlohmann::json out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["code"], "1000001");
    ASSERT_EQ(out["addresses"].size(), 1u);
    EXPECT_EQ(Line(out["addresses"][0]), "東京都 千代田区 千代田 / トウキョウト チヨダク チヨダ");
  }
  // A code of many towns lists each of them, all in the one city.
  const nlohmann::json many = nlohmann::json::parse(RunKakikomi("postal 4520961").out);
  // Only a lower bound on the count is checked, while every entry must still name the one city.
  EXPECT_GT(many["addresses"].size(), 10u);
  for (const auto& a : many["addresses"]) EXPECT_EQ(a["ShiKuGun"], "清須市");
  // A code no place has.
  const auto none = RunKakikomi("postal 0000000");
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(nlohmann::json::parse(none.out)["addresses"].empty());
}

TEST(CliPostalTest, BadCodesAndUnusableTablesSayOneLine) {
  const fs::path dir = fs::temp_directory_path() / ("cli-postal-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A file whose content is no usable table, so the damaged case is reached rather than the
  // missing one.
  std::ofstream(dir / "damaged.dat") << "HKPOSTAL and then nothing a table holds";
  // Each case pairs a command line with its exit status and a phrase its message must hold: 2 for
  // a malformed or absent code, 1 for a table file that is missing or damaged.
  const struct {
    std::string args;
    int status;
    const char* said;
  } cases[] = {
      {"postal 12345", 2, "seven digits"},
      {"postal", 2, "seven digits"},
      {"postal 1000001 --table " + ShellQuote((dir / "absent.dat").string()), 1, "is missing"},
      {"postal 1000001 --table " + ShellQuote((dir / "damaged.dat").string()), 1, "is damaged"},
  };
  for (const auto& c : cases) {
    // Each command runs twice: the plain run must leave stdout empty, while in the run passing
    // true the message shows up in out and must hold the phrase on exactly one line.
    const auto quiet = RunKakikomi(c.args);
    EXPECT_EQ(quiet.status, c.status) << c.args;
    EXPECT_EQ(quiet.out, "") << c.args;
    const auto run = RunKakikomi(c.args, true);
    EXPECT_NE(run.out.find(c.said), std::string::npos) << c.args << ": " << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.args << ": " << run.out;
  }
  // The folder is named after the process id, so test processes running side by side use different
  // folders.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kakikomi
