/*
 * Checks how address box labels and field names map to address pieces. AddressPartsOfLabel is
 * checked on its start piece, end piece, rest flag and reading flag, and AddressPartsOfName on
 * start, rest and reading only; both take the fixture's data_.
 */
#include "engine/text/address_parts.h"

#include <gtest/gtest.h>

#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class AddressPartsTest : public TextTableTest {};

// Short aliases keep each case on one line; kNone stands for no piece, whether as start or as end.
constexpr int kNone = kPieceNone, kPref = kPiecePrefecture, kCity = kPieceCity, kTown = kPieceTown,
              kBlock = kPieceBlock, kBuilding = kPieceBuilding;

TEST_F(AddressPartsTest, LabelsAndExamplesNameTheParts) {
  struct Case {
    const char* label;  // lower case, spaces gone, as the page text holds it
    int start;
    int end;
    bool rest;
    bool reading;
  };
  // A label spanning two pieces gives both ends: 市区町村名 with the example 千代田区神田神保町 gives city to
  // town. A note naming no piece, such as 全角30文字以内, gives none, and カナ sets the reading flag.
  const Case cases[] = {
      {"市区町村", kCity, kNone, false, false},
      {"町名", kTown, kNone, false, false},
      {"番地・ビル名（例：1-3-5）", kBlock, kBlock, false, false},
      {"建物名・部屋番号", kBuilding, kNone, false, false},
      {"市区町村名（例：千代田区神田神保町）", kCity, kTown, false, false},
      // The page text holds 東京 where the page says 東京都.
      {"住所1（例東京豊島区）", kPref, kCity, true, false},
      {"住所2（例高田2-6-7○○アパート101）", kTown, kBuilding, true, false},
      {"例：1-3-5", kBlock, kBlock, false, false},
      {"ご住所", kNone, kNone, true, false},
      {"全角30文字以内", kNone, kNone, false, false},
      {"ハイフンで区切ってください", kNone, kNone, false, false},
      {"市区町村カナ", kCity, kNone, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AddressPartWords words = AddressPartsOfLabel(S(c.label), data_);
    EXPECT_EQ(words.start, c.start);
    EXPECT_EQ(words.end, c.end);
    EXPECT_EQ(words.rest, c.rest);
    EXPECT_EQ(words.reading, c.reading);
  }
}

TEST_F(AddressPartsTest, NamesNameTheParts) {
  struct Case {
    const char* name;
    int start;
    bool rest;
    bool reading;
  };
  // rest is expected for the general address words (住所, addr, street-address) and not for words
  // naming one piece. A kana name sets reading even when it names no piece.
  const Case cases[] = {
      {"region", kPref, false, false},       {"pref_r", kPref, false, false},
      {"locality", kCity, false, false},     {"street-address", kTown, true, false},
      {"extended", kBuilding, false, false}, {"addr02", kNone, true, false},
      {"丁目番地", kBlock, false, false},    {"建物", kBuilding, false, false},
      {"address1_kana", kNone, true, true},  {"email", kNone, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AddressPartWords words = AddressPartsOfName(S(c.name), data_);
    EXPECT_EQ(words.start, c.start);
    EXPECT_EQ(words.rest, c.rest);
    EXPECT_EQ(words.reading, c.reading);
  }
}

}  // namespace
}  // namespace kakikomi::testing_text
