/*
 * Tests UserListLogic, which deletes and reorders the profiles in a CMainData and keeps the fill
 * values in a CData on the selected person. The fixture builds profiles whose items all derive
 * from a one-letter family name, so a slot that mixes two people's items can be spotted. It
 * records each slot through GetPrivateData and sets UserNumber and UserNum. It then loads the
 * selected slot into data_ through SetPrivateData. Each test checks slot order, the selection, the
 * fill person and UserDataChanged after Delete, MoveUp, MoveDown or Edited.
 */
#include "app/main/user_list_logic.h"

#include <gtest/gtest.h>

#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

class UserListLogicTest : public ::testing::Test {
 protected:
  // Runs before each test, so data_ holds what ReadData loads before Profiles overwrites the
  // person's items.
  void SetUp() override { CFormInputEng::ReadData(&data_); }

  // Profiles "A", "B", ... with every item that must travel with a slot.
  void Profiles(int count, int selected) {
    for (int slot = 0; slot < count; ++slot) {
      UserProfile& u = main_.User[slot];
      // Slot 0 gets "A", slot 1 gets "B", and so on, so Order() turns a slot sequence into a
      // string such as "ABC".
      u.SeiKanji = std::string(1, static_cast<char>('A' + slot));
      u.MeiKanji = Sjis("花子");
      u.MailAccount = u.SeiKanji;
      u.MailDomain = "example.jp";
      u.MobileMailDomain = "m" + u.SeiKanji + ".jp";
      u.LoginId = "id" + u.SeiKanji;
      u.LoginPassword = "pw" + u.SeiKanji;
      // Lets ExpectSlotsWhole recompute the value from the name: "C" gives 'C' - 'A' + 1 = 3.
      u.BloodType = slot + 1;
      // Called for every slot so that main_.Private holds an entry per slot; ExpectSlotsWhole
      // checks LoginId in that entry.
      CRegRead::GetPrivateData(&main_, static_cast<int8_t>(slot), &data_);
    }
    // UserNumber is the index of the last slot in use, not a count: four profiles give 3, and an
    // empty list gives -1.
    main_.UserNumber = static_cast<int8_t>(count - 1);
    main_.UserNum = static_cast<uint8_t>(selected);
    // Puts the selected person's values into data_, which FillPerson reads.
    CRegRead::SetPrivateData(&main_, static_cast<int8_t>(selected), &data_);
  }
  // The family names of the slots in use, in slot order.
  std::string Order() const {
    std::string order;
    // Uses <= because UserNumber is an index, not a count.
    for (int slot = 0; slot <= main_.UserNumber; ++slot) order += main_.User[slot].SeiKanji;
    return order;
  }
  // Every slot in use still holds its own person's items.
  void ExpectSlotsWhole() const {
    for (int slot = 0; slot <= main_.UserNumber; ++slot) {
      const UserProfile& u = main_.User[slot];
      EXPECT_EQ(u.LoginPassword, "pw" + u.SeiKanji) << slot;
      EXPECT_EQ(u.MobileMailDomain, "m" + u.SeiKanji + ".jp") << slot;
      EXPECT_EQ(u.BloodType, u.SeiKanji[0] - 'A' + 1) << slot;
      // LoginId is read from main_.Private, so a move or delete that changes User but not Private
      // fails here.
      EXPECT_EQ(main_.Private[slot].LoginId, "id" + u.SeiKanji) << slot;
    }
  }
  // The person whose values a fill would use now.
  std::string FillPerson() const { return data_.SeiKanji; }

  CMainData main_;
  CData data_;
  // Declared after main_ and data_, so the pointers refer to members already built. Assigning a
  // new CMainData to main_ keeps its address, so logic_ follows the reset.
  UserListLogic logic_{&main_, &data_};
};

TEST_F(UserListLogicTest, RowsShowNameAndMailInSlotOrder) {
  Profiles(2, 0);
  const std::vector<UserRow> rows = logic_.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].name, "B　花子");
  EXPECT_EQ(rows[1].mail, "B@example.jp");
  // The question quotes the same name text that Rows shows, so both use the full-width space
  // between the two names.
  EXPECT_EQ(logic_.DeleteQuestion(1), "ユーザー [ B　花子 ] を削除しますか。");
}

TEST_F(UserListLogicTest, DeleteMovesLaterProfilesUpAndKeepsTheSelectedPerson) {
  struct Case {
    int count, selected, row;
    const char* order;
    int selected_after;
    const char* fill_person;
  } cases[] = {
      {4, 2, 0, "BCD", 1, "C"},  // first row, before the selected one
      {4, 2, 3, "ABC", 2, "C"},  // last row, after it
      {4, 2, 2, "ABD", 0, "A"},  // the selected one: slot 0 takes over
      {4, 0, 0, "BCD", 0, "B"},  // the selected first row
  };
  for (const Case& c : cases) {
    // Resets the list so the profiles of the previous case don't carry over.
    main_ = CMainData();
    Profiles(c.count, c.selected);
    // While profiles remain, Delete returns false; it returned true only when the last profile
    // went.
    EXPECT_FALSE(logic_.Delete(c.row));
    EXPECT_EQ(Order(), c.order) << c.row;
    EXPECT_EQ(main_.UserNum, c.selected_after) << c.row;
    EXPECT_EQ(FillPerson(), c.fill_person) << c.row;
    EXPECT_EQ(main_.UserDataChanged, 1);
    ExpectSlotsWhole();
    // The freed slot keeps nothing of anyone.
    EXPECT_TRUE(main_.User[c.count - 1].LoginPassword.empty());
  }
}

TEST_F(UserListLogicTest, DeletingTheOnlyProfileLeavesNone) {
  Profiles(1, 0);
  // With one profile, row 1 isn't a row, so the list and UserNumber stay as they are.
  EXPECT_FALSE(logic_.Delete(1));  // no such row: nothing happens
  EXPECT_EQ(main_.UserNumber, 0);
  EXPECT_TRUE(logic_.Delete(0));
  EXPECT_EQ(main_.UserNumber, -1);
  EXPECT_TRUE(logic_.Rows().empty());
  EXPECT_EQ(main_.UserDataChanged, 1);
  // Emptying the list also clears the fill values.
  EXPECT_TRUE(data_.LoginPassword.empty());
}

TEST_F(UserListLogicTest, MovesSwapWholeSlotsAndTheSelectionFollowsThePerson) {
  struct Case {
    int selected, row;
    bool up;
    int to;  // -1: refused
    const char* order;
    int selected_after;
  } cases[] = {
      {0, 0, true, -1, "ABC", 0},                              // first row up
      {0, 2, false, -1, "ABC", 0},                             // last row down
      {0, -1, true, -1, "ABC", 0},                             // nothing selected
      {0, 0, false, 1, "BAC", 1},                              // the selected one moves
      {1, 0, false, 1, "BAC", 0},                              // the selected one is moved past
      {2, 2, true, 1, "ACB", 1},   {0, 2, true, 1, "ACB", 0},  // others are untouched
  };
  for (const Case& c : cases) {
    main_ = CMainData();
    Profiles(3, c.selected);
    const std::string person = FillPerson();
    // Both calls return the row the profile lands on, or -1 when they refuse; for example, row 0
    // down gives 1.
    EXPECT_EQ(c.up ? logic_.MoveUp(c.row) : logic_.MoveDown(c.row), c.to) << c.row;
    EXPECT_EQ(Order(), c.order) << c.row;
    EXPECT_EQ(main_.UserNum, c.selected_after) << c.row;
    EXPECT_EQ(main_.User[main_.UserNum].SeiKanji, person);
    // The changed flag is set only when a move takes place.
    EXPECT_EQ(main_.UserDataChanged, c.to >= 0 ? 1 : 0);
    ExpectSlotsWhole();
  }
}

// The selection follows the person across successive moves: A goes from row 0 to 1 and then to 2.
TEST_F(UserListLogicTest, MovingTheSelectedDownTwiceKeepsIt) {
  Profiles(3, 0);
  EXPECT_EQ(logic_.MoveDown(0), 1);
  EXPECT_EQ(logic_.MoveDown(1), 2);
  EXPECT_EQ(Order(), "BCA");
  EXPECT_EQ(main_.UserNum, 2);
}

TEST_F(UserListLogicTest, TenProfilesAreTheLimit) {
  Profiles(9, 0);
  EXPECT_TRUE(logic_.CanAdd());
  Profiles(10, 0);
  EXPECT_FALSE(logic_.CanAdd());
  EXPECT_TRUE(logic_.IsRow(9));
  EXPECT_FALSE(logic_.IsRow(10));
  // At ten profiles, row 9 is the last row, so moving it down is refused.
  EXPECT_EQ(logic_.MoveDown(9), -1);
  EXPECT_FALSE(logic_.Delete(9));
  // Deleting row 9 frees a slot, so a profile can be added again.
  EXPECT_TRUE(logic_.CanAdd());
}

TEST_F(UserListLogicTest, AnEditOfTheSelectedProfileReachesTheFillValues) {
  Profiles(2, 1);
  main_.User[0].SeiKanji = "X";
  CRegRead::GetPrivateData(&main_, 0, &data_);
  // Slot 0 isn't selected, so its edit leaves the fill values on B.
  logic_.Edited(0);
  EXPECT_EQ(FillPerson(), "B");
  main_.User[1].SeiKanji = "Y";
  CRegRead::GetPrivateData(&main_, 1, &data_);
  logic_.Edited(1);
  EXPECT_EQ(FillPerson(), "Y");
}

}  // namespace
}  // namespace kakikomi::app
