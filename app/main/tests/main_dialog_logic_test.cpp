/*
 * Drives MainDialogLogic over the MainTestHome fixture. Each test fills the stores with
 * StoreProfiles and loads them into main_ and data_ with Load, then calls the logic and checks its
 * return values and the fields it leaves in those two members. The logic is built on the addresses
 * of main_ and data_, so a test sets their fields directly before a call. Assigning CMainData()
 * and calling Load again acts as a fresh start on the same logic object. The exit and session-end
 * results are read back through CRegRead into a separate CMainData.
 */
#include "app/main/main_dialog_logic.h"

#include <gtest/gtest.h>

#include "app/main/tests/main_test_home.h"

namespace kakikomi::app {
namespace {

using testing::MainTestHome;

// main_ and data_ live in the base class, so they exist before logic_ is built on their addresses.
class MainDialogLogicTest : public MainTestHome {
 protected:
  MainDialogLogic logic_{&main_, &data_};
};

// UserNum 1 selects the second of the three stored profiles. The list joins the names with a
// full-width space and the title with a plain one. AutoInput 1 gives "[STOP]" and 0 gives
// "[AUTO]".
TEST_F(MainDialogLogicTest, TitleAndListFollowTheSelectedProfileAndTheSwitch) {
  StoreProfiles({"山田", "佐藤", "鈴木"});
  Load();
  main_.UserNum = 1;
  EXPECT_EQ(logic_.ProfileNames(),
            (std::vector<std::string>{"山田　花子", "佐藤　花子", "鈴木　花子"}));
  main_.AutoInput = 1;
  EXPECT_EQ(logic_.Title(), "[STOP] 佐藤 花子");
  main_.AutoInput = 0;
  EXPECT_EQ(logic_.Title(), "[AUTO] 佐藤 花子");
}

// With no profile, both names are empty, so the title is the prefix followed by two spaces.
TEST_F(MainDialogLogicTest, NoProfileGivesAnEmptyListAndABareTitle) {
  Load();
  EXPECT_TRUE(logic_.ProfileNames().empty());
  EXPECT_EQ(logic_.Title(), "[STOP]  ");
}

// The switch alternates, greys the entry that would repeat the state, and
// sets or removes the hook only when its flag says it is needed.
TEST_F(MainDialogLogicTest, AutoInputSwitch) {
  // Each row holds the state before the switch, the hook call it must ask for, the state after,
  // and the menu it must show.
  struct Case {
    uint8_t auto_input, hook;
    HookCall call;
    uint8_t auto_after, hook_after;
    AutoInputMenu menu;
  } cases[] = {
      {1, 0, HookCall::kSet, 0, 1, {false, true, true, false}},
      {1, 1, HookCall::kNone, 0, 1, {false, true, true, false}},
      {0, 1, HookCall::kUnset, 1, 0, {true, false, false, true}},
      {0, 0, HookCall::kNone, 1, 0, {true, false, false, true}},
  };
  // Every row sets both flags itself, so logic_ can be shared across the rows. For example, the
  // first row goes from stopped with no hook to kSet, AutoInput 0 and HookInstalled 1.
  for (const Case& c : cases) {
    main_.AutoInput = c.auto_input;
    main_.HookInstalled = c.hook;
    EXPECT_EQ(logic_.SwitchAutoInput(), c.call) << int(c.auto_input) << int(c.hook);
    EXPECT_EQ(main_.AutoInput, c.auto_after);
    EXPECT_EQ(main_.HookInstalled, c.hook_after);
    EXPECT_EQ(logic_.Menu(), c.menu);
  }
}

// Auto input runs after start exactly when it ran at the last exit, and on
// a first start.
TEST_F(MainDialogLogicTest, StartUpSwitchRestoresTheStoredState) {
  // AutoInput 0 is stored when auto input ran before the exit. After a fresh load, the first
  // switch call acts as the start-up switch.
  for (bool ran_before : {true, false}) {
    StoreProfiles({"山田"});
    CMainData before;
    before.DataPath = DataFolder();
    before.UserNumber = 0;
    before.User[0].SeiKanji = Sjis("山田");
    before.AutoInput = ran_before ? 0 : 1;
    ASSERT_TRUE(CRegWrite::SetRegData(&before, &data_));
    main_ = CMainData();
    Load();
    EXPECT_EQ(logic_.SwitchAutoInput(), ran_before ? HookCall::kSet : HookCall::kNone);
    EXPECT_EQ(logic_.AutoInputRunning(), ran_before);
  }
  // Removing the whole home makes the next Load a first start, where the switch is expected to set
  // the hook.
  std::filesystem::remove_all(root_);
  main_ = CMainData();
  Load();
  EXPECT_EQ(logic_.SwitchAutoInput(), HookCall::kSet);
}

TEST_F(MainDialogLogicTest, ProfileChangeCopiesTheProfileAndFillsOnlyWhenAsked) {
  StoreProfiles({"山田", "佐藤"});
  Load();
  ASSERT_EQ(data_.NameKanji, Sjis("山田　花子"));
  // The current profile, an index past the last one and a negative index all report kNone and
  // leave data_ unchanged.
  EXPECT_EQ(logic_.SelectProfile(0), ProfileChange::kNone);
  EXPECT_EQ(logic_.SelectProfile(2), ProfileChange::kNone);  // past the last profile
  EXPECT_EQ(logic_.SelectProfile(-1), ProfileChange::kNone);
  EXPECT_EQ(data_.NameKanji, Sjis("山田　花子"));

  EXPECT_EQ(logic_.SelectProfile(1), ProfileChange::kChanged);
  EXPECT_EQ(main_.UserNum, 1);
  EXPECT_EQ(data_.NameKanji, Sjis("佐藤　花子"));

  // With this flag on, the same change is reported as kChangedAndFill so that the caller also
  // fills.
  main_.UserChangeInput = 1;
  EXPECT_EQ(logic_.SelectProfile(0), ProfileChange::kChangedAndFill);
  EXPECT_EQ(data_.NameKanji, Sjis("山田　花子"));
}

TEST_F(MainDialogLogicTest, FillDataIsACopyThatLaterChangesDoNotReach) {
  StoreProfiles({"山田", "佐藤"});
  Load();
  // The copy is taken before the profile change, so it keeps the first profile's name while data_
  // moves on.
  const std::unique_ptr<CData> fill = logic_.FillData();
  logic_.SelectProfile(1);
  EXPECT_EQ(fill->NameKanji, Sjis("山田　花子"));
  EXPECT_EQ(data_.NameKanji, Sjis("佐藤　花子"));
}

// One pass of the pointer: it leaves (roll up), comes back (unroll), the box
// is unticked (no more rolling) and ticked again.
TEST_F(MainDialogLogicTest, RollUpFollowsThePointer) {
  // DlgHide 1 allows rolling up, and Height1 120 is the height that must survive the roll.
  main_.DlgHide = 1;
  main_.DlgRolled = 0;
  main_.Height1 = 120;
  // RollCheck(false) rolls once. A second RollCheck(false) returns false because the dialog is
  // already rolled.
  EXPECT_FALSE(logic_.RollCheck(true));
  EXPECT_FALSE(logic_.PointerEntered());
  EXPECT_TRUE(logic_.RollCheck(false));
  EXPECT_TRUE(logic_.RolledUp());
  EXPECT_FALSE(logic_.RollCheck(false));  // already rolled

  // While rolled, a resize to 300 by 21 records the width 300 but leaves Height1 at 120.
  logic_.Resized(300, 21);  // the roll-up's own resize keeps the height
  EXPECT_EQ(main_.Width1, 300);
  EXPECT_EQ(main_.Height1, 120);

  EXPECT_TRUE(logic_.PointerEntered());
  // UnrollCheck(false) keeps it rolled. UnrollCheck(true) restores the height, so the next resize
  // to 150 is stored.
  const UnrollStep gone = logic_.UnrollCheck(false);  // only passing by
  EXPECT_FALSE(gone.restore_height);
  EXPECT_TRUE(logic_.RolledUp());
  const UnrollStep back = logic_.UnrollCheck(true);
  EXPECT_TRUE(back.restore_height);
  EXPECT_TRUE(back.watch_pointer);
  EXPECT_FALSE(logic_.RolledUp());
  logic_.Resized(300, 150);
  EXPECT_EQ(main_.Height1, 150);

  // Unticking stops both rolling and pointer watching. Ticking again returns true and sets DlgHide
  // back to 1.
  EXPECT_FALSE(logic_.HideToggled(false));
  EXPECT_FALSE(logic_.RollCheck(false));
  EXPECT_FALSE(logic_.PointerEntered());
  EXPECT_TRUE(logic_.HideToggled(true));
  EXPECT_EQ(main_.DlgHide, 1);
  EXPECT_TRUE(logic_.RollCheck(false));
}

TEST_F(MainDialogLogicTest, StartGeometryKeepsTheDesignedSizeOnAFirstStart) {
  // With no stored geometry, the designed 240 by 90 is used and stored, x is 0, and PosX2 comes
  // out as 241.
  const DialogGeometry first = logic_.StartGeometry(240, 90);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.width, 240);
  EXPECT_EQ(main_.Width1, 240);
  EXPECT_EQ(main_.Height1, 90);
  EXPECT_EQ(main_.PosX2, 241);

  // Once a position and size are stored, they win over the designed 240 by 90.
  main_.PosX1 = 40;
  main_.PosY1 = 50;
  main_.Width1 = 300;
  main_.Height1 = 100;
  const DialogGeometry stored = logic_.StartGeometry(240, 90);
  EXPECT_EQ(stored.x, 40);
  EXPECT_EQ(stored.y, 50);
  EXPECT_EQ(stored.width, 300);
  EXPECT_EQ(stored.height, 100);
}

TEST_F(MainDialogLogicTest, VersionStampRegistersQuickInputOnlyWhenItIsOn) {
  for (uint8_t quick : {1, 0}) {
    main_ = CMainData();
    Load();
    // Each pass starts from empty stores, so the loaded AppVer is below the current version.
    ASSERT_LT(main_.AppVer, kStoredDataVersion);
    main_.Setting5 = quick;
    int registered = 0;
    // The callback runs once only when Setting5 is 1. After the reload, AppVer equals
    // kStoredDataVersion and no second call follows.
    logic_.StampVersion([&] { ++registered; });
    EXPECT_EQ(registered, quick);
    main_ = CMainData();
    Load();
    EXPECT_EQ(main_.AppVer, kStoredDataVersion);
    logic_.StampVersion([&] { ++registered; });  // stamped: nothing more
    EXPECT_EQ(registered, quick);
    std::filesystem::remove_all(root_);
  }
}

// The first-profile step with the windows around it scripted.
class FirstProfileTest : public MainDialogLogicTest {
 protected:
  // Answers are used one per call, in order. at() throws if the logic calls a step more often than
  // scripted, which fails the test.
  FirstProfileSteps Steps(std::vector<int> add_answers, std::vector<bool> ask_answers) {
    FirstProfileSteps steps;
    steps.add_user = [this, add_answers]() mutable {
      ++adds;
      const int answer = add_answers.at(adds - 1);
      if (answer == kAdd) {
        main_.User[0].SeiKanji = Sjis("山田");
        main_.User[0].MeiKanji = Sjis("花子");
        // On kAdd, slot 0 is filled and loaded into data_ as the add dialog would. kChooseBackup
        // clears FirstRun instead.
        CRegRead::GetPrivateData(&main_, 0, &data_);
      }
      if (answer == kChooseBackup) main_.FirstRun = 0;
      return answer == kAdd;
    };
    steps.ask_to_add = [this, ask_answers] { return ask_answers.at(asks++); };
    steps.load_backup = [this] { ++backups; };
    steps.register_browser = [this] { ++registrations; };
    return steps;
  }
  static constexpr int kAdd = 0, kCancel = 1, kChooseBackup = 2;
  int adds = 0, asks = 0, backups = 0, registrations = 0;
};

TEST_F(FirstProfileTest, AddingTheFirstProfileSelectsItAndRegistersQuickInput) {
  Load();
  // The first add is cancelled, the single ask answers yes, and the second add succeeds. This
  // selects slot 0, marks the data changed, ends the first run and registers the browser once.
  EXPECT_EQ(logic_.RunFirstProfile(Steps({kCancel, kAdd}, {true})), FirstProfileOutcome::kAdded);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(main_.UserNumber, 0);
  EXPECT_EQ(main_.UserDataChanged, 1);
  EXPECT_EQ(main_.FirstRun, 0);
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(data_.NameKanji, Sjis("山田　花子"));
}

TEST_F(FirstProfileTest, CancellingTwiceEndsTheProgramWithTheWarningSound) {
  Load();
  int beeps = 0;
  // Counts Beep calls instead of sounding. ScopedHost puts this host in place for the rest of the
  // test.
  struct BeepingHost : data_testing::RecordingHost {
    int* beeps;
    void Beep() override { ++*beeps; }
  } host;
  host.beeps = &beeps;
  ScopedHost scoped(&host);
  // The second ask answers no, which ends the program after two cancelled adds and two beeps. The
  // exit then writes no profile file.
  EXPECT_EQ(logic_.RunFirstProfile(Steps({kCancel, kCancel}, {true, false})),
            FirstProfileOutcome::kEndProgram);
  EXPECT_EQ(adds, 2);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(main_.UserNumber, -1);
  EXPECT_EQ(logic_.ExitSave(0, 0, 0, 0), 1);
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(0)));
}

TEST_F(FirstProfileTest, ChoosingABackupLoadsItAndAsksAgainUntilThereIsAProfile) {
  Load();
  // Choosing a backup loads it once and loops back to the add without asking.
  EXPECT_EQ(logic_.RunFirstProfile(Steps({kChooseBackup, kAdd}, {})), FirstProfileOutcome::kAdded);
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(asks, 0);

  StoreProfiles({"佐藤"});
  main_ = CMainData();
  Load();
  adds = 0;
  // With a stored profile, no step runs. Empty answer lists would throw if any step were called.
  EXPECT_EQ(logic_.RunFirstProfile(Steps({}, {})), FirstProfileOutcome::kNotNeeded);
  EXPECT_EQ(adds, 0);
}

// What the exit routine writes, read back from the stores.
TEST_F(MainDialogLogicTest, ExitSavesPositionsAndChangesOfARun) {
  StoreProfiles({"山田", "佐藤"});
  Load();
  main_.Setting4 = 1;  // positions are remembered
  main_.SettingChanged = 1;
  logic_.SelectProfile(1);
  // The return value 1 is the exit code of a good save. Positions 15, 25 and 400 and the selected
  // profile 1 come back from the stores.
  EXPECT_EQ(logic_.ExitSave(15, 25, 400, 35), 1);
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.UserNum, 1);
  EXPECT_EQ(next.PosX1, 15);
  EXPECT_EQ(next.PosY1, 25);
  EXPECT_EQ(next.PosX2, 400);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(MainDialogLogicTest, DeletingEveryProfileStaysDeletedAfterTheExit) {
  StoreProfiles({"山田", "佐藤"});
  Load();
  // What the user list does when the last profile goes.
  main_.User[0] = main_.User[1] = UserProfile();
  // UserNumber -1 marks no profile, and the change flag makes the exit write this state.
  main_.UserNumber = -1;
  main_.UserDataChanged = 1;
  ASSERT_TRUE(logic_.SavesAtExit());
  EXPECT_EQ(logic_.ExitSave(0, 0, 0, 0), 1);
  // Both reg_1.dat and reg_2.dat are gone after the exit, and the stored UserNumber is -1.
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(0)));
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(1)));
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.UserNumber, -1);

  // Without a change nothing is written at all.
  main_ = CMainData();
  Load();
  EXPECT_FALSE(logic_.SavesAtExit());
}

TEST_F(MainDialogLogicTest, AfterAFailedImportNothingIsSaved) {
  StoreProfiles({"山田"});
  Load();
  main_.User[0].SeiKanji = Sjis("半端");
  main_.UserDataChanged = 1;
  // After this call, neither the exit nor the session end writes: the exit returns 2, and the
  // stored family name stays "山田" instead of "半端".
  logic_.ImportFailed();
  EXPECT_FALSE(logic_.SavesAtExit());
  EXPECT_EQ(logic_.ExitSave(0, 0, 0, 0), 2);
  logic_.SessionEndSave();
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.User[0].SeiKanji, Sjis("山田"));
}

TEST_F(MainDialogLogicTest, AFailedSaveTellsTheUserAndEndsWithCodeTwo) {
  StoreProfiles({"山田"});
  Load();
  main_.UserDataChanged = 1;
  // The data folder cannot take files any more.
  std::filesystem::remove_all(DataFolder());
  // DataFolder ends in a separator. Cutting it off gives the folder's own path, and a plain file
  // now sits there.
  ASSERT_TRUE(std::ofstream(DataFolder().substr(0, DataFolder().size() - 1)).good());
  EXPECT_EQ(logic_.ExitSave(0, 0, 0, 0), 2);
  EXPECT_EQ(host_.messages, std::vector<std::string>{"応募手帖の終了に失敗しました。"});
}

// The session end stores the selected profile 1 as the exit does, but shows no message.
TEST_F(MainDialogLogicTest, SessionEndSavesLikeTheExitButQuietly) {
  StoreProfiles({"山田", "佐藤"});
  Load();
  logic_.SelectProfile(1);
  logic_.SessionEndSave();
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.UserNum, 1);
  EXPECT_TRUE(host_.messages.empty());
}

}  // namespace
}  // namespace kakikomi::app
