// The postal code table: lookups of one town, several towns, codes that do
// not exist; a missing or damaged file, which must answer nothing (never a
// wrong address) and say so once.
#include "engine/data/postal_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/data/postal_table_format.h"
#include "engine/data/postal_table_writer.h"
#include "tests/data/postal_fixture.h"

namespace kakikomi {
namespace {

namespace fs = std::filesystem;
using postal_testing::FixtureTable;

// "prefecture city town / readings" of each address, UTF-8.
std::vector<std::string> Lines(const std::vector<PostalAddress>& addresses) {
  std::vector<std::string> lines;
  for (const PostalAddress& a : addresses)
    lines.push_back(SjisToUtf8(a.ToDouHuKen + " " + a.ShiKuGun + " " + a.ChouSon + " / " +
                               a.ToDouHuKenKana + " " + a.ShiKuGunKana + " " + a.ChouSonKana));
  return lines;
}

class PostalTableTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("postal-table-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& bytes, const std::string& name = "postal.dat") {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
};

TEST_F(PostalTableTest, LooksUpCodes) {
  const PostalTable table(Write(FixtureTable()));
  const struct {
    const char* code;
    std::vector<std::string> lines;
  } cases[] = {
      {"1000001", {"東京都 千代田区 千代田 / トウキョウト チヨダク チヨダ"}},
      {"100-0001", {"東京都 千代田区 千代田 / トウキョウト チヨダク チヨダ"}},
      // Several towns, in Japan Post's order.
      {"4520961",
       {"愛知県 清須市 春日夢の森 / アイチケン キヨスシ ハルヒユメノモリ",
        "愛知県 清須市 春日八幡 / アイチケン キヨスシ ハルヒハチマン",
        "愛知県 清須市 春日宮重町 / アイチケン キヨスシ ハルヒミヤシゲマチ"}},
      // One code, two prefectures.
      {"4980000",
       {"愛知県 弥富市  / アイチケン ヤトミシ ",
        "三重県 桑名郡木曽岬町  / ミエケン クワナグンキソサキチョウ "}},
      {"1000000", {"東京都 千代田区  / トウキョウト チヨダク "}},
      {"0240341",
       {"岩手県 和賀郡西和賀町 杉名畑４４地割 / イワテケン ワガグンニシワガマチ "
        "スギナハタ４４チワリ"}},
      // Codes the table does not hold, and texts that are no code.
      {"1000002", {}},
      {"4520960", {}},
      {"9999999", {}},
      {"100001", {}},
      {"10000011", {}},
      {"1000-001", {}},
      {"１０００００１", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(table.Lookup(c.code)), c.lines) << c.code;
  EXPECT_TRUE(table.Usable());
  EXPECT_EQ(table.Source(), "test fixture");
}

TEST_F(PostalTableTest, MissingTableAnswersNothingAndSaysSoOnce) {
  const PostalTable table((dir_ / "absent.dat").string());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(table.Lookup("1000001").empty());
  EXPECT_TRUE(table.Lookup("4520961").empty());
  EXPECT_FALSE(table.Usable());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "postal code table " + (dir_ / "absent.dat").string() +
                      " is missing: no address lookups\n");
}

// Every single damaged byte, and a cut or grown file: a lookup gives the
// right addresses or none, never others, and a refusing table says why once.
TEST_F(PostalTableTest, DamagedTableNeverGivesAWrongAddress) {
  const std::string good = FixtureTable();
  const PostalTable reference(Write(good, "good.dat"));
  // Together they read every block of the table.
  const std::vector<std::string> codes = {"1000001", "4520961", "4980000", "0600042",
                                          "0240341", "5031266", "1000002"};
  std::vector<std::vector<std::string>> right;
  for (const std::string& code : codes) right.push_back(Lines(reference.Lookup(code)));

  std::vector<std::string> damaged = {"", good.substr(0, good.size() / 2), good + "x",
                                      good.substr(0, postal_format::kHeaderSize)};
  // Every byte, but in the records of the blocks no code of the fixture
  // falls in (zeros like their neighbours) only every 53rd.
  using namespace postal_format;
  const size_t blocks = kHeaderSize + GetU32(good, kPrefectureCountAt) * kPrefectureSize +
                        GetU32(good, kCityCountAt) * kCitySize;
  for (size_t at = 0; at < good.size(); ++at) {
    const size_t record = (at - blocks) / kBlockSize;
    const bool used_block = GetU32(good, blocks + record * kBlockSize + 4) != 0;
    if (at >= blocks && record < kBlockCount && !used_block && at % 53 != 0) continue;
    std::string flipped = good;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x21);
    damaged.push_back(flipped);
  }
  int refused = 0;
  testing::internal::CaptureStderr();
  for (size_t i = 0; i < damaged.size(); ++i) {
    // A new name each time: rewriting one file would make the file system
    // flush it at every close.
    const PostalTable table(Write(damaged[i], "damaged" + std::to_string(i) + ".dat"));
    for (size_t c = 0; c < codes.size(); ++c) {
      const std::vector<std::string> found = Lines(table.Lookup(codes[c]));
      if (!found.empty()) {
        EXPECT_EQ(found, right[c]) << "damage " << i << ", code " << codes[c];
      }
    }
    if (!table.Usable()) ++refused;
  }
  // Each refusing table said why, in one line.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), refused);
  size_t damage_lines = 0;
  for (size_t at = 0; (at = said.find("is damaged", at)) != std::string::npos; ++at) ++damage_lines;
  EXPECT_EQ(damage_lines, static_cast<size_t>(refused));
  EXPECT_EQ(refused, static_cast<int>(damaged.size()));
}

TEST(PostalTableWriterTest, RefusesRowsItCannotStore) {
  const struct {
    const char* what;
    PostalRow row;
  } cases[] = {
      {"short code", {"100001", "a", "", "b", "", "c", ""}},
      {"letters", {"100000A", "a", "", "b", "", "c", ""}},
      {"long town", {"1000001", "a", "", "b", "", std::string(256, 'x'), ""}},
  };
  for (const auto& c : cases) {
    std::string bytes, error;
    EXPECT_FALSE(WritePostalTable({c.row}, "t", &bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PostalCodeDigitsTest, ReadsTheWrittenForms) {
  EXPECT_EQ(PostalCodeDigits("1000001"), "1000001");
  EXPECT_EQ(PostalCodeDigits("100-0001"), "1000001");
  for (const char* no : {"100-001", "10-00001", "1000001-", " 1000001", "〒1000001", "abc"})
    EXPECT_EQ(PostalCodeDigits(no), "") << no;
}

}  // namespace
}  // namespace kakikomi
