// A temporary home for the main program's tests: both stores live under it,
// profiles are stored through the real savers and loaded back the way the
// program loads them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/reg_read.h"
#include "engine/data/reg_write.h"
#include "engine/data/storage_paths.h"
#include "tests/data/test_home.h"

namespace kakikomi::app::testing {

class MainTestHome : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hakobune-main-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    SetHakobuneHome(root_);
    CFormInputEng::ReadData(&data_);
  }
  void TearDown() override {
    SetHakobuneHome("");
    std::filesystem::remove_all(root_);
  }

  // Stores one profile per family name (given name "花子"), as a run of the
  // current version would have left them.
  void StoreProfiles(const std::vector<std::string>& family_names) {
    CMainData stored;
    stored.DataPath = DataFolder();
    for (size_t i = 0; i < family_names.size(); ++i) {
      stored.User[i].SeiKanji = Sjis(family_names[i]);
      stored.User[i].MeiKanji = Sjis("花子");
    }
    stored.UserNumber = static_cast<int8_t>(family_names.size()) - 1;
    stored.UserDataChanged = 1;
    stored.AutoInput = 0;  // auto input ran, as it does from a first start on
    ASSERT_TRUE(CRegWrite::SetRegData(&stored, &data_));
    ASSERT_TRUE(CRegWrite::SetAppVer("251"));
  }

  void Load() { CRegRead::GetRegData(&main_, &data_); }
  // Ends the run as the exit does and loads the stores as the next start.
  CMainData Restarted() {
    EXPECT_TRUE(CRegWrite::SetRegData(&main_, &data_));
    CMainData next;
    CRegRead::GetRegData(&next, &data_);
    return next;
  }

  std::string ProfileFile(int slot) const {
    return DataFolder() + "reg_" + std::to_string(slot + 1) + ".dat";
  }

  data_testing::RecordingHost host_;
  ScopedHost scoped_host_{&host_};
  std::string root_;
  CMainData main_;
  CData data_;
};

}  // namespace kakikomi::app::testing
