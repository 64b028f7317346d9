// The build's conversion of the postal code data package: a package folder
// of the same shape, small and written here, goes through make_postal_table
// and comes out as a table the programs read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/sjis_text.h"
#include "engine/data/postal_table.h"
#include "tests/support/run_kakikomi.h"

namespace kakikomi {
namespace {

namespace fs = std::filesystem;
using test_support::ShellQuote;

class MakePostalTableTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("make-postal-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "package" / "json");
    std::ofstream(dir_ / "package" / "package.json")
        << R"({"name": "postal-fixture", "version": "1.2.3"})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteData(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "package" / "json" / name) << text;
  }
  int Convert() {
    const std::string command = ShellQuote(MAKE_POSTAL_TABLE_BINARY) + " " +
                                ShellQuote((dir_ / "package").string()) + " " +
                                ShellQuote((dir_ / "postal.dat").string()) + " >/dev/null 2>&1";
    return std::system(command.c_str());
  }

  fs::path dir_;
};

TEST_F(MakePostalTableTest, ConvertsThePackagesRows) {
  WriteData("100.json", R"(callback(
[["_100info","","ver 2025-09-25","","","","","",""],
["_100","東京都","千代田区","","","","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ",""],
["_1000001","東京都","千代田区","千代田","","","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ","ﾁﾖﾀﾞ"],
["_1008001","東京都","千代田区","大手町","１丁目１","ある会社","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ","ｵｵﾃﾏﾁ"],
["_1000301","東京都","利島村","利島村の次に番地がくる場合","","","ﾄｳｷｮｳﾄ","ﾄｼﾏﾑﾗ","ﾄｼﾏﾑﾗﾉﾂｷﾞﾆﾊﾞﾝﾁｶﾞｸﾙﾊﾞｱｲ"]]
))");
  WriteData("index.html", "<p>not data</p>");
  ASSERT_EQ(Convert(), 0);
  const PostalTable table((dir_ / "postal.dat").string());
  EXPECT_EQ(table.Source(), "postal-fixture 1.2.3");
  const std::vector<PostalAddress> one = table.Lookup("1000001");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(SjisToUtf8(one[0].ChouSon + one[0].ChouSonKana), "千代田チヨダ");
  // An office's own code is the place the office is in, without its name
  // and block number; an explanation is no town.
  const std::vector<PostalAddress> office = table.Lookup("1008001");
  ASSERT_EQ(office.size(), 1u);
  EXPECT_EQ(SjisToUtf8(office[0].ShiKuGun + "|" + office[0].ChouSon + "|" + office[0].ChouSonKana),
            "千代田区|大手町|オオテマチ");
  const std::vector<PostalAddress> village = table.Lookup("1000301");
  ASSERT_EQ(village.size(), 1u);
  EXPECT_EQ(
      SjisToUtf8(village[0].ShiKuGun + "|" + village[0].ChouSon + "|" + village[0].ChouSonKana),
      "利島村||");
}

TEST_F(MakePostalTableTest, RefusesWhatIsNotThePackagesData) {
  for (const char* text : {"", "callback(", "callback([[1, 2]])", "callback({\"a\": 1})"}) {
    WriteData("100.json", text);
    EXPECT_NE(Convert(), 0) << text;
    EXPECT_FALSE(fs::exists(dir_ / "postal.dat")) << text;
  }
}

}  // namespace
}  // namespace kakikomi
