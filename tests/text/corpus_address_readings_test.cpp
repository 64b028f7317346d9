// The readings of the example profile's address on a real form that asks
// for them part by part, end to end through the kakikomi command and the
// postal code table the build made.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_kakikomi.h"

namespace {

namespace fs = std::filesystem;

TEST(CorpusAddressReadingsTest, ExampleProfileOnTheJpostalForm) {
  const fs::path page = fs::path(HAKOBUNE_CORPUS_DIR) / "ninton__jquery.jpostal.js__sample_1.html";
  if (!fs::exists(page)) GTEST_SKIP() << "no corpus page " << page;
  const fs::path profile = fs::path(HAKOBUNE_SOURCE_DIR) / "examples" / "profile.json";
  const auto run = kakikomi::test_support::RunKakikomi(
      "fill '" + page.string() + "' --profile '" + profile.string() + "' --today 2026-12-10", true);
  ASSERT_EQ(run.status, 0) << run.out;

  std::map<std::string, std::string> values;
  for (const auto& write : nlohmann::json::parse(run.out))
    if (write.contains("value")) values[write["name"]] = write["value"];
  const std::map<std::string, std::string> readings = {{"address1_kana", "トウキョウト"},
                                                       {"address2_kana", "チヨダク"},
                                                       {"address3_kana", "チヨダ"}};
  for (const auto& [name, reading] : readings) EXPECT_EQ(values[name], reading) << name;
  EXPECT_EQ(values.count("address1_kana_onchange"), 0u);
}

}  // namespace
