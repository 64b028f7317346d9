/*
 * Checks how the postal code and address fillers spread the profile's address over a page's boxes.
 * Each case builds a page through the TextTableTest fixture: Layout sets the kinds of controls,
 * Labels sets the text before and after, and Tags sets the markup. It then calls FillZip or
 * FillAddress and reads the boxes back, together with the table's bookkeeping: SkipCount,
 * MatchCursor, LastFieldCode, CityInPrevious and the Done flags. AddressWalkTest fills boxes one
 * after another on the same table, so each step sees the values and the LastFieldCode the step
 * before left behind. A later box can then take its own part out of an earlier one.
 */
#include "engine/text/address_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/text/text_table.h"

namespace kakikomi::testing_text {
namespace {

class AddressFieldsTest : public TextTableTest {};

TEST_F(AddressFieldsTest, PostalCodeInOneOrTwoBoxes) {
  // mode picks the kind of box: 0 reads text boxes, and 3 reads the tel boxes the l layout letter
  // places. pass is copied into PassNumber.
  struct Case {
    const char* what;
    const char* layout;
    int mode;
    int pass;
    const char* between;
    int max_length;     // of the first box, -1 none
    int next_size;      // of the second box
    bool no_hyphen;     // the user's setting
    const char* first;  // what the first box receives
    const char* second;
  };
  // Traces: with nothing between the two boxes, a 20-wide second box gets 0001, but a 40-wide one
  // leaves the whole hyphenated code in the first box. The page showing a hyphen overrides the
  // user's no-hyphen setting, yet a 7-character first box still gets the bare digits.
  const Case cases[] = {
      {"3 + 4 boxes joined by a hyphen", "tt", 0, 0, "-", -1, 20, false, "100", "0001"},
      {"full-width hyphen", "tt", 0, 0, " － ", 3, 20, false, "100", "0001"},
      {"joined in the second pass too", "tt", 0, 1, "-", -1, 20, false, "100", "0001"},
      {"nothing between, first pass", "tt", 0, 0, "", -1, 20, false, "100", "0001"},
      {"nothing between, a wide box after", "tt", 0, 0, "", -1, 40, false, "100-0001", ""},
      {"nothing between, second pass", "tt", 0, 1, "", -1, 20, false, "100-0001", ""},
      {"a long text between", "tt", 0, 0, "(半角)-", -1, 20, false, "100-0001", ""},
      {"one box, no hint", "ts", 0, 0, "", -1, 20, false, "100-0001", ""},
      {"one box, the user wants no hyphen", "ts", 0, 0, "", -1, 20, true, "1000001", ""},
      {"7-digit box", "ts", 0, 0, "", 7, 20, false, "1000001", ""},
      {"8-character box", "ts", 0, 0, "", 8, 20, false, "100-0001", ""},
      {"asks for no hyphen", "tt", 0, 0, "（ハイフンなし）", -1, 20, false, "1000001", ""},
      {"shows a hyphen", "tt", 0, 0, "例：123-4567", -1, 20, true, "100-0001", ""},
      {"shows a hyphen, 7-digit box", "tt", 0, 0, "例：123-4567", 7, 20, false, "1000001", ""},
      {"tel boxes joined by a hyphen", "ll", 3, 0, "-", -1, 20, false, "100", "0001"},
      {"tel box alone", "lt", 3, 0, "（半角数字）", -1, 20, false, "1000001", ""},
      {"tel box alone, its example hyphenated", "lt", 3, 0, "例：123-4567", -1, 20, false,
       "100-0001", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout(c.layout);
    table_.PassNumber = static_cast<int8_t>(c.pass);
    table_.TextMaxLength[0] = c.max_length;
    table_.TextSize[1] = c.next_size;
    data_.ZipNoHyphen = c.no_hyphen;
    Labels(S("郵便番号"), c.between);
    EXPECT_TRUE(FillZip(c.mode, 0, table_, data_));
    const auto value = [&](int i) { return c.mode == 3 ? Tel(i) : Text(i); };
    EXPECT_EQ(value(0), c.first);
    EXPECT_EQ(value(1), c.second);
    // A pair means the second box took a share. The second box is then used up, so SkipCount is 1
    // and the cursor for the mode has moved past one box.
    const bool pair = *c.second != '\0';
    EXPECT_EQ(table_.SkipCount, pair ? 1 : 0);
    EXPECT_EQ(table_.MatchCursor[c.mode == 3 ? kCursorTel : kCursorText], pair ? 1 : 0);
  }
}

// A job-title label with a hyphen after it looks like two joined boxes, but nothing is written and
// nothing is skipped.
TEST_F(AddressFieldsTest, JobTitleBoxFoundByItsNameIsNoPostalCode) {
  Layout("tt");
  table_.PassNumber = 1;
  Labels("ご役職", "-");
  EXPECT_FALSE(FillZip(0, 0, table_, data_));
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(Text(1), "");
  EXPECT_EQ(table_.SkipCount, 0);
}

// One address box of a walk: what the page shows before and after it, what
// it is asked for, and what every box holds afterwards.
struct AddressBox {
  const char* before;
  const char* after;
  int part;
  bool recorded;
  int code;                         // LastFieldCode afterwards
  std::vector<const char*> values;  // the text boxes' values afterwards
};

class AddressWalkTest : public AddressFieldsTest {
 protected:
  // Each step checks every listed box right after its own call, so a step's values show what it
  // took out of the boxes before it.
  void Walk(const std::vector<AddressBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      SCOPED_TRACE(boxes[i].before);
      Labels(boxes[i].before, boxes[i].after);
      const int index = static_cast<int>(i);
      // The step's index is both the box's position in the layout and the element argument.
      EXPECT_EQ(FillAddress(0, boxes[i].part, S(boxes[i].before), index, table_, data_),
                boxes[i].recorded);
      EXPECT_EQ(table_.LastFieldCode, boxes[i].code);
      for (size_t v = 0; v < boxes[i].values.size(); ++v)
        EXPECT_EQ(Text(static_cast<int>(v)), boxes[i].values[v]) << "box " << v;
    }
  }
};

TEST_F(AddressWalkTest, OneBoxTakesEverythingStillMissing) {
  Layout("t");
  Walk({{"住所",
         "",
         0,
         true,
         kAddressWhole,
         {"〒100-0001　東京都千代田区千代田1-1　皇居ハイツ101"}}});
  EXPECT_EQ(table_.ZipDone, 1);
  EXPECT_EQ(table_.ToDouHuKenDone, 1);
  EXPECT_EQ(table_.AddressDone[3], 1);
}

TEST_F(AddressWalkTest, AfterAFilledPrefectureListTheBoxStartsAtTheCity) {
  Layout("st");
  table_.ToDouHuKenDone = 1;
  table_.LastFieldCode = 1150;
  Walk({{"ご住所", "", 0, true, kAddressWhole, {"千代田区千代田1-1　皇居ハイツ101"}}});
  // Only the prefecture was done before, so the box starts at the city and the postal code stays
  // open.
  EXPECT_EQ(table_.ZipDone, 0);  // the postal code box may still follow
}

TEST_F(AddressWalkTest, BlockNumberBoxTakesItsPartOutOfTheAddressBox) {
  Layout("tt");
  // The 番地 box takes 1-1 and the building from the end of the first box, which keeps everything up
  // to 千代田.
  Walk({
      {"住所", "", 0, true, kAddressWhole, {"〒100-0001　東京都千代田区千代田1-1　皇居ハイツ101"}},
      {"番地",
       "",
       0,
       true,
       kAddressTownOn,
       {"〒100-0001　東京都千代田区千代田", "1-1　皇居ハイツ101"}},
  });
}

TEST_F(AddressWalkTest, CityThenBlockNumberThenBuilding) {
  Layout("sttt");
  table_.ToDouHuKenDone = 1;
  table_.LastFieldCode = 1150;
  Walk({
      {"市区町村", "", 1, true, kAddressFromCityTown, {"千代田区千代田1-1　皇居ハイツ101"}},
      {"番地", "", 0, true, kAddressTownOn, {"千代田区千代田", "1-1　皇居ハイツ101"}},
      {"建物名", "", 0, true, kAddressBuilding, {"千代田区千代田", "1-1", "皇居ハイツ101"}},
  });
}

// With no building the whole address ends at 1-1. The building box returns false, leaves
// LastFieldCode at kAddressTownOn and stays empty.
TEST_F(AddressWalkTest, WithoutABuildingNoBoxEndsInASpace) {
  data_.Building.clear();
  Layout("ttt");
  Walk({
      {"住所", "", 0, true, kAddressWhole, {"〒100-0001　東京都千代田区千代田1-1"}},
      {"番地", "", 0, true, kAddressTownOn, {"〒100-0001　東京都千代田区千代田", "1-1"}},
      {"建物名", "", 0, false, kAddressTownOn, {"〒100-0001　東京都千代田区千代田", "1-1", ""}},
  });
}

TEST_F(AddressWalkTest, CityThenTownThenBuilding) {
  Layout("ttt");
  table_.ToDouHuKenDone = table_.ZipDone = 1;
  // part 1 on the 市区郡 box gives kAddressFromCity. The next box then takes 千代田1-1 and the building,
  // leaving 千代田区 alone in the first box.
  Walk({
      {"市区郡", "", 1, true, kAddressFromCity, {"千代田区千代田1-1　皇居ハイツ101"}},
      {"町域・番地", "", 0, true, kAddressTownOn, {"千代田区", "千代田1-1　皇居ハイツ101"}},
      {"マンション名", "", 0, true, kAddressBuilding, {"千代田区", "千代田1-1", "皇居ハイツ101"}},
  });
}

TEST_F(AddressWalkTest, UnlabelledBoxReadsTheTextAfterIt) {
  Layout("tt");
  table_.ToDouHuKenDone = table_.ZipDone = 1;
  // Both boxes have empty labels before them, so the part each takes comes from the text after it:
  // block number for the first, building for the second.
  Walk({
      {"",
       "番地まで§例：1-2-3",
       1,
       true,
       kAddressFromCityBanchi,
       {"千代田区千代田1-1　皇居ハイツ101"}},
      {"", "建物名", 0, true, kAddressBuilding, {"千代田区千代田1-1", "皇居ハイツ101"}},
  });
}

TEST_F(AddressWalkTest, AFollowingBoxNeedsItsPartInThePreviousBox) {
  Layout("tt");
  table_.LastFieldCode = kAddressWhole;  // the previous box was filled elsewhere
  Labels("番地");
  // The 番地 box can take its part only out of the box before it, and that box is empty, so nothing
  // is written.
  EXPECT_FALSE(FillAddress(0, 0, S("番地"), 1, table_, data_));
  EXPECT_EQ(Text(1), "");
  // After the block number only a building box takes anything.
  table_.TextValue[0] = S("1-1　皇居ハイツ101");
  table_.LastFieldCode = kAddressBanchiOn;
  Labels("部屋番号");
  // After kAddressBanchiOn a 部屋番号 label does not count as a building box, and the earlier box
  // keeps its text whole.
  EXPECT_FALSE(FillAddress(0, 0, S("部屋番号"), 1, table_, data_));
  EXPECT_EQ(Text(0), "1-1　皇居ハイツ101");
}

TEST_F(AddressWalkTest, TextAreaTakesTheWholeAddress) {
  Layout("a");
  Labels("住所");
  // First argument 1 puts the address into a textarea, read back through Area.
  EXPECT_TRUE(FillAddress(1, 0, S("住所"), 0, table_, data_));
  EXPECT_EQ(Area(0), "〒100-0001　東京都千代田区千代田1-1　皇居ハイツ101");
}

// The page text says 東京 where the profile says 東京都, so the prefecture
// list after a Tokyo user's box is found under that name.
TEST_F(AddressWalkTest, BoxBeforeTheUsersPrefectureListIsThePostalCode) {
  struct Case {
    const char* what;
    int max_length;
    const char* list_tag;
    const char* value;
    int code;
  };
  // With 東京 among the list's options, the box before the list becomes the postal code, hyphenated
  // or not by maxlength. Without it the box keeps the whole address. ZipDone is set either way.
  const Case cases[] = {
      {"room for the hyphen", -1, "<SELECT name=pref><OPTION>北海道<OPTION>東京", "100-0001", 2120},
      {"seven characters", 7, "<SELECT name=pref><OPTION>北海道<OPTION>東京", "1000001", 2120},
      {"a list without the user's prefecture", -1, "<SELECT name=pref><OPTION>北海道",
       "〒100-0001　東京都千代田区千代田1-1　皇居ハイツ101", kAddressWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout("ts");
    table_.TextMaxLength[0] = c.max_length;
    Labels("住所", "都道府県");
    Tags("<INPUT name=addr1>", c.list_tag);
    EXPECT_TRUE(FillAddress(0, 0, S("住所"), 0, table_, data_));
    EXPECT_EQ(Text(0), c.value);
    EXPECT_EQ(table_.LastFieldCode, c.code);
    EXPECT_EQ(table_.ZipDone, 1);
  }
}

// A box labelled 市区 after a box that already holds the city reads its own
// label from the text after it; only a text box before it can hold the city.
TEST_F(AddressWalkTest, CityAlreadyInThePreviousBox) {
  Layout("tt");
  table_.TextValue[0] = S("東京都千代田区千代田1-1　皇居ハイツ101");
  table_.LastFieldCode = kAddressWhole;
  Labels("市区町村", "番地");
  // The text box before already holds the city, so CityInPrevious is set. This box takes 1-1 and
  // the building, read from its label after, out of the first box, which is cut back to the city
  // and town.
  EXPECT_TRUE(FillAddress(0, 0, S("市区町村"), 1, table_, data_));
  EXPECT_EQ(table_.CityInPrevious, 1);
  EXPECT_EQ(Text(1), "1-1　皇居ハイツ101");
  EXPECT_EQ(Text(0), "東京都千代田区千代田");

  Layout("at");
  table_.TextAreaValue[0] = S("東京都千代田区千代田1-1　皇居ハイツ101");
  table_.LastFieldCode = kAddressWhole;
  Labels("市区町村", "番地");
  // A box labelled for the city alone takes nothing from the area before it,
  // which holds the city: the town on would stand under 市区町村.
  EXPECT_FALSE(FillAddress(0, 0, S("市区町村"), 0, table_, data_));
  EXPECT_EQ(table_.CityInPrevious, 0);
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(Area(0), "東京都千代田区千代田1-1　皇居ハイツ101");
}

// 0 means no hint, 1 means the text asks for no hyphen, and 2 means it shows or asks for a hyphen,
// full-width or not.
TEST_F(AddressFieldsTest, HyphenHint) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},
      {"（ハイフンなし）", 1},
      {"ハイフンを入れずに", 1},
      {"-を入力せずに", 1},
      {"ハイフンが必要です", 2},
      {"例：123-4567", 2},
      {"例：123－4567", 2},
      {"メールアドレス", 0},  // the long-vowel mark of メール is no hyphen
      {"e-mail", 0},
      {"半角数字", 0},
  };
  for (const auto& [text, hint] : cases) EXPECT_EQ(HyphenHint(S(text), data_), hint) << text;
}

TEST_F(AddressFieldsTest, RemoveFromPrevious) {
  Layout("stat");
  table_.TextValue[0] = S("千代田区千代田1-1");
  table_.TextAreaValue[0] = S("千代田区千代田1-1");
  EXPECT_FALSE(RemoveFromPrevious("1-1", 0, 0, table_));  // a select before it
  EXPECT_TRUE(RemoveFromPrevious("1-1", 0, 1, table_));   // a textarea before it
  EXPECT_EQ(Area(0), "千代田区千代田");
  EXPECT_FALSE(RemoveFromPrevious("1-1", 0, 1, table_));       // nothing left to take
  // Every 千代田 goes from 千代田区千代田1-1, so 区1-1 is left.
  EXPECT_TRUE(RemoveFromPrevious(S("千代田"), 1, 0, table_));  // every occurrence goes
  EXPECT_EQ(Text(0), "区1-1");
  Layout("t");
  table_.TextValue[0] = "1-1";
  EXPECT_FALSE(RemoveFromPrevious("1-1", 0, 0, table_));  // the first element has none
  Layout("tt");
  table_.TextValue[0] = "1-1";
  // Box 1 is put into form 1, so the box before it belongs to another form.
  table_.ElementForms[1] = 1;
  EXPECT_FALSE(RemoveFromPrevious("1-1", 0, 1, table_));  // the box before is another form's
  EXPECT_EQ(Text(0), "1-1");
}

TEST_F(AddressFieldsTest, LabelTests) {
  // With a third argument of 0 only the Japanese labels count; town and apart are accepted only
  // with 1.
  EXPECT_TRUE(IsTownText(S("町名"), data_, 0));
  EXPECT_FALSE(IsTownText("town", data_, 0));
  EXPECT_TRUE(IsTownText("town", data_, 1));
  EXPECT_TRUE(IsBuildingText(S("ビル名"), data_, 0));
  EXPECT_FALSE(IsBuildingText("apart", data_, 0));
  EXPECT_TRUE(IsBuildingText("apart", data_, 1));
  EXPECT_TRUE(IsTownAreaText(S("町域"), data_));
  EXPECT_TRUE(IsBanchiText(S("番地"), data_));
  EXPECT_FALSE(IsBanchiText(S("番号"), data_));
  EXPECT_TRUE(IsAddressRestText(S("それ以降の住所"), data_));
}

}  // namespace
}  // namespace kakikomi::testing_text
