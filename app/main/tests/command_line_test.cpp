/*
 * Feeds argument lists to ParseCommandLine and checks the wait process id, the uninstall switch,
 * the home folder and the error text it returns in StartOptions.
 */
#include "app/main/command_line.h"

#include <gtest/gtest.h>

namespace kakikomi::app {
namespace {

TEST(CommandLineTest, RestartUninstallAndHome) {
  // The table expects switches with a slash or dash in any letter case. A bare or lengthened name,
  // or a count that is missing, zero or not all digits, leaves wait_pid at 0. Uninstall counts
  // bare, slashed or space-padded, but not after a wait pair. --home with its folder works before
  // either switch.
  struct Case {
    std::vector<std::string> args;
    long wait_pid;
    bool uninstall;
    std::string home;
  } cases[] = {
      {{}, 0, false, ""},
      {{"/waitterminate", "4242"}, 4242, false, ""},
      {{"-WaitTerminate", "17"}, 17, false, ""},
      {{"/waitterminate", "0"}, 0, false, ""},
      {{"/waitterminate", "12ab"}, 0, false, ""},
      {{"/waitterminate"}, 0, false, ""},
      {{"waitterminate", "5"}, 0, false, ""},
      {{"/waitterminatex", "5"}, 0, false, ""},
      {{"uninstall"}, 0, true, ""},
      {{"/uninstall"}, 0, true, ""},
      {{" / uninstall "}, 0, true, ""},
      {{"uninstall", "/later"}, 0, true, ""},
      {{"uninstallx"}, 0, false, ""},
      {{"/waitterminate", "5", "/uninstall"}, 5, false, ""},
      {{"--home", "/tmp/a/b", "uninstall"}, 0, true, "/tmp/a/b"},
      {{"/waitterminate", "9", "--home", "/x"}, 9, false, "/x"},
  };
  for (const Case& c : cases) {
    const StartOptions options = ParseCommandLine(c.args);
    const std::string line = ::testing::PrintToString(c.args);
    EXPECT_EQ(options.wait_pid, c.wait_pid) << line;
    EXPECT_EQ(options.uninstall, c.uninstall) << line;
    EXPECT_EQ(options.home, c.home) << line;
    EXPECT_TRUE(options.error.empty()) << line;
  }
}

// --home followed by nothing, or by an empty string, must set an error rather than an empty home.
TEST(CommandLineTest, HomeWithoutAFolderIsAnError) {
  EXPECT_FALSE(ParseCommandLine({"--home"}).error.empty());
  EXPECT_FALSE(ParseCommandLine({"--home", ""}).error.empty());
}

}  // namespace
}  // namespace kakikomi::app
