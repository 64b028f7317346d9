// Birth years after 2025 are stored at the list positions after 127, one a
// year, as the year list grows; 1-127 keep meaning 1900-2025, so the files
// and backups of this program and of the Windows one read the same in both.
#include <gtest/gtest.h>

#include "engine/data/reg_write.h"
#include "tests/data/backup_lines.h"
#include "tests/data/test_home.h"

namespace kakikomi {
namespace {

using data_testing::BackupLines;
using data_testing::SampleProfile;
using data_testing::StorageTest;

struct StoredYear {
  int position, year;
};
constexpr StoredYear kYears[] = {{1, 1900},   {70, 1969},  {72, 1970},
                                 {127, 2025}, {128, 2026}, {132, 2030}};

class BirthYearStorageTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    WriteRegistry(R"({"AppVer": {"type": "string", "data": "32353100"}})");
  }
  void ExpectYears(const CMainData& main, const char* where) {
    for (size_t slot = 0; slot < std::size(kYears); ++slot) {
      EXPECT_EQ(main.User[slot].BirthYear, kYears[slot].position) << where << " slot " << slot;
      EXPECT_EQ(main.Private[slot].Year, kYears[slot].year) << where << " slot " << slot;
    }
  }
};

TEST_F(BirthYearStorageTest, ProfileFilesReadAndWriteTheSameBytes) {
  // Files as the Windows program writes them, made here from the format.
  for (size_t slot = 0; slot < std::size(kYears); ++slot)
    WriteEncrypted(DataDir() + "reg_" + std::to_string(slot + 1) + ".dat",
                   SampleProfile("山田", kYears[slot].position).Plain());
  Load();
  ASSERT_EQ(main_.UserNumber, static_cast<int>(std::size(kYears)) - 1);
  ExpectYears(main_, "loaded");

  main_.UserDataChanged = 1;
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));
  for (size_t slot = 0; slot < std::size(kYears); ++slot)
    EXPECT_EQ(Decrypted(DataDir() + "reg_" + std::to_string(slot + 1) + ".dat"),
              SampleProfile("山田", kYears[slot].position).Plain())
        << "slot " << slot;
  CMainData again;
  CRegRead::GetRegData(&again, &data_);
  ExpectYears(again, "saved and loaded");
}

TEST_F(BirthYearStorageTest, BackupsReadAndWriteTheSameLines) {
  BackupLines backup;
  for (size_t slot = 0; slot < std::size(kYears); ++slot)
    backup.slots[slot] = SampleProfile("佐藤", kYears[slot].position);
  backup.closing.back() = std::to_string(std::size(kYears) - 1);
  WriteEncrypted(home_ + "old.dat", backup.Plain());
  ASSERT_TRUE(CRegRead::BackupRead(&main_, &data_, home_ + "old.dat"));
  ExpectYears(main_, "imported");

  ASSERT_TRUE(CRegWrite::BackupWrite(&main_, home_ + "new.dat"));
  EXPECT_EQ(Decrypted(home_ + "new.dat"), backup.Plain());
  CMainData restored;
  ASSERT_TRUE(CRegRead::BackupRead(&restored, &data_, home_ + "new.dat"));
  ExpectYears(restored, "exported and imported");
}

}  // namespace
}  // namespace kakikomi
