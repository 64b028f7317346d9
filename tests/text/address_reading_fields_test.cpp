// Boxes asking for the reading of the address or of a part of it: which part
// and script the label asks for, and what the box receives from the readings
// the program found for the profile's address.
#include "engine/text/address_reading_fields.h"

#include <gtest/gtest.h>

#include "engine/text/text_field_classifier.h"
#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class AddressReadingTest : public TextTableTest {
 protected:
  AddressReadingTest() {
    data_.ToDouHuKenKana = S("トウキョウト");
    data_.ShiKuGunKana = S("チヨダク");
    data_.ChouSonKana = S("チヨダ");
  }
  // Fills one text box (maxlength `width`, -1 for none) under `label`.
  std::string FillBox(const std::string& label, int width = -1) {
    Layout("t");
    table_.TextMaxLength[0] = width;
    Labels(label);
    EXPECT_TRUE(FillText(data_, table_, kModeTextInput, S(label), "", 0, ""));
    return Text(0);
  }
};

TEST_F(AddressReadingTest, LabelsNameThePartAndTheScript) {
  const struct {
    const char* label;
    int kind;
    AddressPart part;
    ReadingScript script;
  } cases[] = {
      {"都道府県カナ", kTextAddressReading, AddressPart::kPrefecture, ReadingScript::kKatakana},
      {"市区町村カナ", kTextAddressReading, AddressPart::kCity, ReadingScript::kKatakana},
      {"市区郡ふりがな", kTextAddressReading, AddressPart::kCity, ReadingScript::kHiragana},
      {"町域カナ", kTextAddressReading, AddressPart::kTown, ReadingScript::kKatakana},
      {"町村フリガナ", kTextAddressReading, AddressPart::kTown, ReadingScript::kKatakana},
      {"住所フリガナ", kTextAddressReading, AddressPart::kWhole, ReadingScript::kKatakana},
      {"住所（ふりがな）", kTextAddressReading, AddressPart::kWhole, ReadingScript::kHiragana},
      {"番地カナ", kTextAddressReading, AddressPart::kOther, ReadingScript::kKatakana},
      {"建物名フリガナ", kTextAddressReading, AddressPart::kOther, ReadingScript::kKatakana},
  };
  for (const auto& c : cases) {
    Layout("t");
    Labels(c.label);
    AddressReadingAsk ask;
    EXPECT_EQ(ClassifyText(data_, table_, kModeTextInput, S(c.label), 0, &ask), c.kind) << c.label;
    EXPECT_EQ(ask.part, c.part) << c.label;
    EXPECT_EQ(ask.script, c.script) << c.label;
  }
  // The reading of the name is no address reading.
  Layout("t");
  Labels("フリガナ");
  EXPECT_EQ(ClassifyText(data_, table_, kModeTextInput, S("フリガナ"), 0), kTextNameKatakana);
}

// Pages ask for the name's reading first; the address's reading boxes that
// follow are still what they say, never the address or its continuation.
TEST_F(AddressReadingTest, AfterTheNamesReadingTheAddressReadingsStillAsk) {
  const struct {
    int pass;
    const char* label;
    const char* value;
  } cases[] = {
      {0, "住所（フリガナ）", "トウキョウトチヨダクチヨダ1-1"},
      {0, "ご住所のふりがな", "とうきょうとちよだくちよだ1-1"},
      {0, "都道府県カナ", "トウキョウト"},
      {0, "市区町村（ふりがな）", "ちよだく"},
      {1, "address_kana", ""},
  };
  const auto after_the_name = [&](int pass, const char* label) {
    Layout("t");
    table_.PassNumber = static_cast<int8_t>(pass);
    table_.NameKanaDone = table_.NameKatakanaDone = true;
    Labels(label);
  };
  for (const auto& c : cases) {
    after_the_name(c.pass, c.label);
    EXPECT_EQ(ClassifyText(data_, table_, kModeTextInput, S(c.label), 0), kTextAddressReading)
        << c.label;
    after_the_name(c.pass, c.label);
    EXPECT_TRUE(FillText(data_, table_, kModeTextInput, S(c.label), "", 0, ""));
    EXPECT_EQ(Text(0), c.value) << c.label;
  }
  // The name's reading asked again is no address reading.
  after_the_name(0, "フリガナ");
  EXPECT_NE(ClassifyText(data_, table_, kModeTextInput, S("フリガナ"), 0), kTextAddressReading);
}

TEST_F(AddressReadingTest, BoxesReceiveTheProfilesReadings) {
  const struct {
    const char* label;
    const char* value;
  } cases[] = {
      {"都道府県カナ", "トウキョウト"},
      {"市区町村カナ", "チヨダク"},
      {"町域カナ", "チヨダ"},
      {"市区町村ふりがな", "ちよだく"},
      // The block number as written; the building holds kanji, so the
      // reading ends before it.
      {"住所フリガナ", "トウキョウトチヨダクチヨダ1-1"},
      {"番地カナ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FillBox(c.label), c.value) << c.label;
}

TEST_F(AddressReadingTest, WholeReadingTakesAReadableBuilding) {
  main_.User[0].Building = S("ハコブネビル101");
  Derive(main_.User[0]);
  EXPECT_EQ(FillBox("住所フリガナ"), "トウキョウトチヨダクチヨダ1-1　ハコブネビル101");
  EXPECT_EQ(FillBox("住所ふりがな"), "とうきょうとちよだくちよだ1-1　はこぶねびる101");
  main_.User[0].BanChi = S("一丁目1番");
  Derive(main_.User[0]);
  EXPECT_EQ(FillBox("住所フリガナ"), "トウキョウトチヨダクチヨダ");
}

TEST_F(AddressReadingTest, NoReadingLeavesTheBoxEmpty) {
  // The town did not agree with the table: the program gave no town reading.
  data_.ChouSonKana.clear();
  EXPECT_EQ(FillBox("町域カナ"), "");
  EXPECT_EQ(FillBox("住所フリガナ"), "");
  EXPECT_EQ(FillBox("市区町村カナ"), "チヨダク");
  // A box too short for the whole reading is left alone, not cut.
  EXPECT_EQ(FillBox("都道府県カナ", 5), "");
  EXPECT_EQ(FillBox("都道府県カナ", 6), "トウキョウト");
}

}  // namespace
}  // namespace kakikomi::testing_text
