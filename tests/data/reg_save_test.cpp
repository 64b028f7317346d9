/*
 * Tests CRegWrite, which saves the loaded profiles and settings. Each profile goes to an encrypted
 * reg_N.dat file in the data directory, and the settings go to a JSON file that stands for the
 * registry key, with each value tagged with a type and stored as hex bytes. StorageTest supplies
 * the home directory, Load and the decrypt helpers; RegSaveTest adds loading a given number of
 * profiles and opening the settings key. The checks cover record order and file modes, the byte
 * forms of settings, when surplus profile files go, how failed writes are reported, and
 * DeleteRegistryKey's answer for each file shape.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/reg_write.h"
#include "engine/data/registry_file.h"
#include "tests/data/test_home.h"

namespace kakikomi {
namespace {

using data_testing::SampleProfile;
using data_testing::StorageTest;

// Adds two helpers to the storage fixture: loading a chosen number of saved profiles and opening
// the settings key of the file just written.
class RegSaveTest : public StorageTest {
 protected:
  // A current installation with `count` profiles, loaded.
  void LoadProfiles(int count) {
    // An AppVer value marks this as a current installation; later checks read it back as "251",
    // unchanged by the saves.
    WriteRegistry(R"({"AppVer": {"type": "string", "data": "32353100"}})");
    // Profiles alternate between two surnames so that neighbouring files differ; file numbers
    // start at 1.
    for (int n = 0; n < count; ++n)
      WriteEncrypted(DataDir() + "reg_" + std::to_string(n + 1) + ".dat",
                     SampleProfile(n % 2 ? "佐藤" : "山田").Plain());
    Load();
    // UserNumber is the index of the last profile, so count profiles load as count − 1; with none
    // left it is −1.
    ASSERT_EQ(main_.UserNumber, count - 1);
  }
  RegistryFile Key() {
    RegistryFile key;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(key.Open(RegistryPath(), kSettingKey));
    return key;
  }
};

// A file written here holds Shift-JIS "[DATA]" records in the stored order.
TEST_F(RegSaveTest, ProfileFileDecryptsToRecordsInStoredOrder) {
  LoadProfiles(1);
  main_.User[0].Building = Sjis("桜ビル　２０１");
  // A negative day is stored as the number text "-1" in the record.
  main_.User[0].BirthDay = -1;
  // Without UserDataChanged the profile files are not rewritten, as the surplus-files test shows.
  main_.UserDataChanged = 1;
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));
  data_testing::ProfileFile expected = SampleProfile("山田");
  // Text 15 and number 4 of the record are where Building and BirthDay are kept.
  expected.texts[15] = Sjis("桜ビル　２０１");
  expected.numbers[4] = "-1";
  EXPECT_EQ(Decrypted(DataDir() + "reg_1.dat"), expected.Plain());
  // Both the profile file and the settings file are readable by their owner only.
  EXPECT_EQ(data_testing::Mode(DataDir() + "reg_1.dat"), 0600);
  EXPECT_EQ(data_testing::Mode(RegistryPath()), 0600);
}

TEST_F(RegSaveTest, SettingsValuesAsTheRegistryHeldThem) {
  LoadProfiles(3);
  main_.UserNum = 2;
  main_.AutoInput = 0;
  main_.Setting4 = 1;
  main_.PosX1 = -5;
  main_.Width2 = 400;
  main_.Setting2 = 0;
  main_.SetInputBirth = 4;
  main_.AutoInputAllSites = 1;
  main_.ClipBoardName[0] = Sjis("仕事");
  main_.SettingChanged = 1;
  main_.ClipBoardChanged = 1;
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));
  RegistryFile key = Key();
  // The small values here (0 to 4) come back as a single byte, while −5 and 400 below take four
  // little-endian bytes: fb ff ff ff and 90 01 00 00.
  EXPECT_EQ(key.GetBytes("UserNum", 4), std::string(1, '\x02'));
  // Three loaded profiles give UserNumber 2.
  EXPECT_EQ(key.GetBytes("UserNumber", 4), std::string(1, '\x02'));
  EXPECT_EQ(key.GetBytes("AutoInput", 4), std::string(1, '\0'));
  EXPECT_EQ(key.GetBytes("Setting2", 4), std::string(1, '\0'));
  EXPECT_EQ(key.GetBytes("SetInputBirth", 4), std::string(1, '\x04'));
  EXPECT_EQ(key.GetBytes("AutoInputAllSites", 4), std::string(1, '\x01'));
  EXPECT_EQ(key.GetBytes("PosX1", 4), std::string("\xfb\xff\xff\xff", 4));
  EXPECT_EQ(key.GetBytes("Width2", 4), std::string("\x90\x01\x00\x00", 4));
  // ClipBoardName[0] is stored under ClipBoardName1: the value names count from 1.
  EXPECT_EQ(SjisToUtf8(key.GetString("ClipBoardName1", 260).value_or("")), "仕事");
  EXPECT_EQ(key.GetString("AppVer", 260), "251");  // kept as it was

  // The file itself: key path, value names, types and bytes in hexadecimal.
  const nlohmann::json file = nlohmann::json::parse(data_testing::ReadBytes(RegistryPath()));
  // The file is one JSON object keyed by the full key path, and each value is an object holding a
  // type and hex data; strings keep their terminating zero byte.
  const nlohmann::json& values = file.at("Software\\HOSHIZORA\\Hakobune2.0\\Setting");
  EXPECT_EQ(values.at("UserNumber"), (nlohmann::json{{"type", "bytes"}, {"data", "02"}}));
  EXPECT_EQ(values.at("Width2"), (nlohmann::json{{"type", "bytes"}, {"data", "90010000"}}));
  EXPECT_EQ(values.at("AppVer"), (nlohmann::json{{"type", "string"}, {"data", "32353100"}}));
  EXPECT_EQ(values.at("ClipBoardName1"),
            (nlohmann::json{{"type", "string"}, {"data", "8e648e9600"}}));

  // Everything comes back at the next start.
  Load();
  EXPECT_EQ(main_.UserNum, 2);
  EXPECT_EQ(main_.AutoInput, 1);  // ran at exit: stopped until the start-up toggle
  EXPECT_EQ(main_.PosX1, -5);
  EXPECT_EQ(main_.Setting2, 0);
  EXPECT_EQ(main_.SetInputBirth, 4);
  EXPECT_EQ(main_.AutoInputAllSites, 1);
  EXPECT_EQ(SjisToUtf8(main_.ClipBoardName[0]), "仕事");
  EXPECT_EQ(main_.ClipBoardText[0][0], "");
}

TEST_F(RegSaveTest, SurplusFilesGoOnlyWithARewrite) {
  LoadProfiles(5);
  main_.UserNumber = 2;  // two profiles deleted in the list dialog
  main_.UserDataChanged = 0;
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));
  // With UserDataChanged at 0 no profile file is rewritten, so reg_5.dat stays even though only
  // three profiles remain.
  EXPECT_TRUE(data_testing::Exists(DataDir() + "reg_5.dat"));

  main_.UserDataChanged = 1;
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));
  // After a rewrite, files 1 to 3 hold the three remaining profiles and every higher number up to
  // 10 is gone.
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(data_testing::Exists(DataDir() + "reg_" + std::to_string(n) + ".dat"));
  for (int n = 4; n <= 10; ++n)
    EXPECT_FALSE(data_testing::Exists(DataDir() + "reg_" + std::to_string(n) + ".dat"));
}

// Deleting every profile persists: the files do not come back at the next start.
TEST_F(RegSaveTest, DeletingEveryProfilePersists) {
  LoadProfiles(3);
  // −1 means no profile is left.
  main_.UserNumber = -1;
  main_.UserDataChanged = 1;
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));
  for (int n = 1; n <= 10; ++n)
    EXPECT_FALSE(data_testing::Exists(DataDir() + "reg_" + std::to_string(n) + ".dat"));
  // −1 is stored as the single byte ff.
  EXPECT_EQ(Key().GetBytes("UserNumber", 4), std::string(1, '\xff'));
  Load();
  EXPECT_EQ(main_.UserNumber, -1);
}

// A save that cannot write says so, and a failed profile write deletes nothing.
TEST_F(RegSaveTest, FailedSaveReportsAndDeletesNothing) {
  LoadProfiles(4);
  const std::string before = data_testing::ReadBytes(DataDir() + "reg_1.dat");
  // A directory in place of reg_2.dat makes that one profile write fail while the others can still
  // be written.
  std::filesystem::remove(DataDir() + "reg_2.dat");
  std::filesystem::create_directories(DataDir() + "reg_2.dat");  // cannot be replaced
  main_.UserNumber = 2;
  main_.User[0].SeiKanji = Sjis("変更");
  main_.UserDataChanged = 1;
  EXPECT_FALSE(CRegWrite::SetRegData(&main_, &data_));
  // The failure keeps reg_4.dat, which a successful rewrite of three profiles deletes as surplus.
  EXPECT_TRUE(data_testing::Exists(DataDir() + "reg_4.dat"));
  EXPECT_NE(data_testing::ReadBytes(DataDir() + "reg_1.dat"), before);  // the others were written

  std::filesystem::remove_all(DataDir() + "reg_2.dat");
  std::filesystem::remove(RegistryPath());
  // A directory in place of the settings file makes every settings save fail, and the failure must
  // not remove it.
  std::filesystem::create_directories(RegistryPath());
  EXPECT_FALSE(CRegWrite::SetRegData(&main_, &data_));
  EXPECT_FALSE(CRegWrite::SetAppVer("251"));
  EXPECT_FALSE(CRegWrite::SetQuickData(&main_));
  EXPECT_TRUE(std::filesystem::is_directory(RegistryPath()));
}

TEST_F(RegSaveTest, QuickNamesFollowTheProfiles) {
  LoadProfiles(3);
  // UserName values count from 0, so with three profiles UserName2 names the third.
  ASSERT_TRUE(CRegWrite::SetQuickData(&main_));
  EXPECT_EQ(SjisToUtf8(Key().GetString("UserName2", 260).value_or("")), "山田　花子");
  // With one profile left, the names beyond it are removed, not kept from the earlier save.
  main_.UserNumber = 0;
  ASSERT_TRUE(CRegWrite::SetQuickData(&main_));
  RegistryFile key = Key();
  EXPECT_TRUE(key.GetString("UserName0", 260).has_value());
  EXPECT_FALSE(key.GetString("UserName1", 260).has_value());
  EXPECT_FALSE(key.GetString("UserName2", 260).has_value());
  // The quick save leaves AppVer as it was.
  EXPECT_EQ(key.GetString("AppVer", 260), "251");
}

TEST_F(RegSaveTest, SettingsFileKeepsOtherKeys) {
  // The file holds another key besides the settings key; saving AppVer must rewrite the file
  // without dropping that key.
  data_testing::WriteBytes(RegistryPath(), R"({"Other\\Key": {"X": {"type": "bytes", "data": "01"}},
      "Software\\HOSHIZORA\\Hakobune2.0\\Setting": {}})");
  ASSERT_TRUE(CRegWrite::SetAppVer("251"));
  RegistryFile other;
  ASSERT_TRUE(other.Open(RegistryPath(), "Other\\Key"));
  EXPECT_EQ(other.GetBytes("X", 4), std::string(1, '\x01'));
}

TEST_F(RegSaveTest, DeletingAKeyWorksAsInTheRegistry) {
  const std::string setting = R"("Software\\HOSHIZORA\\Hakobune2.0\\Setting": {})";
  const std::string other = R"("Other\\Key": {})";
  struct Case {
    const char* name;
    std::string file;  // empty = no file
    const char* key;
    bool deleted;                   // false: the file stays as it was
    std::vector<std::string> left;  // keys afterwards; none = no file
  } cases[] = {
      {"no file", "", kSettingKey, true, {}},
      {"the last key", "{" + setting + "}", kSettingKey, true, {}},
      {"beside another", "{" + setting + "," + other + "}", kSettingKey, true, {"Other\\Key"}},
      {"other case", "{" + setting + "}", "software\\hoshizora\\HAKOBUNE2.0\\setting", true, {}},
      {"a key that is not there", "{" + other + "}", kSettingKey, true, {"Other\\Key"}},
      {"with a subkey", "{" + setting + "}", "Software\\HOSHIZORA\\Hakobune2.0", false, {}},
      {"damaged", "{ no", kSettingKey, false, {}},
  };
  // A missing file or a missing key counts as deleted, and removing the last key removes the file.
  // A key with a subkey under it, or a damaged file, is refused and must stay byte for byte. Key
  // names match without regard to letter case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from no file, or from its own text.
    std::filesystem::remove(RegistryPath());
    if (!c.file.empty()) data_testing::WriteBytes(RegistryPath(), c.file);
    EXPECT_EQ(DeleteRegistryKey(RegistryPath(), c.key), c.deleted);
    if (!c.deleted) {
      EXPECT_EQ(data_testing::ReadBytes(RegistryPath()), c.file);
    } else if (c.left.empty()) {
      EXPECT_FALSE(std::filesystem::exists(RegistryPath()));
    } else {
      const auto root = nlohmann::json::parse(data_testing::ReadBytes(RegistryPath()));
      std::vector<std::string> keys;
      for (const auto& item : root.items()) keys.push_back(item.key());
      EXPECT_EQ(keys, c.left);
    }
  }
}

}  // namespace
}  // namespace kakikomi
