// The example profile (examples/profile.json: 山田 花子, 〒100-0001,
// 03-1234-5678, mobile 090-1234-5678) derived into an engine record, as a
// fill has it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/form_input_eng.h"
#include "engine/data/profile_json.h"
#include "engine/data/reg_read.h"

namespace kakikomi::data_testing {

inline std::unique_ptr<CData> ExampleProfileData() {
  std::ifstream in(std::string(HAKOBUNE_SOURCE_DIR) + "/examples/profile.json");
  std::stringstream json;
  json << in.rdbuf();
  auto main = std::make_unique<CMainData>();
  auto data = std::make_unique<CData>();
  std::string error;
  EXPECT_TRUE(ReadProfileJson(json.str(), main.get(), &error)) << error;
  CFormInputEng::ReadData(data.get());
  CRegRead::GetPrivateData(main.get(), 0, data.get());
  CRegRead::SetPrivateData(main.get(), 0, data.get());
  return data;
}

}  // namespace kakikomi::data_testing
