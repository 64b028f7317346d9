// What OK in the settings dialog decides beyond copying values: quick input
// registered once and only when it worked, the user told how it went (after
// the warning sound), and what the main dialog does afterwards.
#include "app/main/app_setting_logic.h"

#include <gtest/gtest.h>

#include "app/main/tests/main_test_home.h"

namespace kakikomi::app {
namespace {

using testing::MainTestHome;

class AppSettingLogicTest : public MainTestHome {
 protected:
  struct BeepingHost : data_testing::RecordingHost {
    void Beep() override { ++beeps; }
    int beeps = 0;
  };

  BeepingHost beeping_;
  ScopedHost scoped_beeping_{&beeping_};
};

TEST_F(AppSettingLogicTest, QuickInputIsRegisteredWhenItsBoxChangesAndFollowsTheOutcome) {
  const std::string failed_path = "/home/u/.config/chromium/NativeMessagingHosts/x.json";
  struct Case {
    const char* name;
    uint8_t stored;  // Setting5 before
    bool ticked;
    RegistrationResult outcome;
    std::vector<bool> calls;  // true = register, false = unregister
    uint8_t setting;          // Setting5 after
    std::string message;      // empty = none
    bool unreached = false;   // a browser found cannot start quick input
  } cases[] = {
      {"on", 0, true, RegistrationResult::kDone, {true}, 1, kQuickInputOnNotice},
      {"off", 1, false, RegistrationResult::kDone, {false}, 0, kQuickInputOffNotice},
      {"on again", 1, true, RegistrationResult::kDone, {}, 1, ""},
      {"off again", 0, false, RegistrationResult::kDone, {}, 0, ""},
      // A box left ticked while a browser cannot start quick input (one
      // installed since the first start) registers again; unticked, nothing.
      {"on again, a browser unreached",
       1,
       true,
       RegistrationResult::kDone,
       {true},
       1,
       kQuickInputOnNotice,
       true},
      {"on again, still failing",
       1,
       true,
       RegistrationResult::kFailed,
       {true},
       1,
       "応募手帖クイック入力を有効にできませんでした。\n次のファイルに書き込めません。\n" +
           failed_path,
       true},
      {"off again, a browser unreached", 0, false, RegistrationResult::kDone, {}, 0, "", true},
      {"folder not writable",
       0,
       true,
       RegistrationResult::kFailed,
       {true},
       0,
       "応募手帖クイック入力を有効にできませんでした。\n次のファイルに書き込めません。\n" +
           failed_path},
      {"no browser yet",
       0,
       true,
       RegistrationResult::kNoBrowser,
       {true},
       0,
       "応募手帖クイック入力を有効にできませんでした。\n対応するブラウザ (Chromium、Google Chrome、"
       "Brave、Microsoft Edge、Firefox) "
       "が見つかりません。ブラウザを入れてから、もう一度設定してください"
       "。"},
      {"no hayate",
       0,
       true,
       RegistrationResult::kNoProgram,
       {true},
       0,
       "応募手帖クイック入力を有効にできませんでした。\nクイック入力のプログラム (hayate) "
       "が応募手帖と同じフォルダーにありません。"},
      {"manifest not removable",
       1,
       false,
       RegistrationResult::kFailed,
       {false},
       1,
       "応募手帖クイック入力を無効にできませんでした。\n次のファイルを削除できません。\n" +
           failed_path},
      // The package's registration stays: the box keeps telling the truth.
      {"registered for every user",
       1,
       false,
       RegistrationResult::kStillSystemWide,
       {false},
       1,
       "応募手帖のパッケージがこのコンピューターのすべてのユーザーにクイック入力を登録しているため"
       "、"
       "ここでは無効にできません。使わない場合は、ブラウザの拡張機能の画面で「応募手帖クイック入力"
       "」を"
       "オフにしてください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMainData main;
    main.Setting5 = c.stored;
    std::vector<bool> calls;
    AppSettingLogic logic(&main, &data_, [&](bool enable) {
      calls.push_back(enable);
      Registration registration{c.outcome, {}};
      if (c.outcome == RegistrationResult::kFailed) registration.failed = {failed_path};
      return registration;
    });
    logic.SetQuickInputCheck([&] { return c.unreached; });
    AppSettingChoices choices = logic.Current();
    choices.quick_input = c.ticked;
    beeping_.messages.clear();
    beeping_.beeps = 0;
    logic.Apply(choices);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(main.Setting5, c.setting);
    EXPECT_EQ(beeping_.messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
    EXPECT_EQ(beeping_.beeps, c.message.empty() ? 0 : 1);
    EXPECT_EQ(main.SettingChanged, 1);
  }
}

TEST_F(AppSettingLogicTest, TheWarningSoundFollowsTheSettingJustChosen) {
  CMainData main;
  main.Setting5 = 0;
  AppSettingLogic logic(&main, &data_, [](bool) { return Registration{}; });
  AppSettingChoices choices = logic.Current();
  choices.quick_input = true;
  choices.warning_sound = false;
  logic.Apply(choices);
  EXPECT_EQ(beeping_.messages.size(), 1u);
  EXPECT_EQ(beeping_.beeps, 0);
}

// A new birth format reaches every profile's derived text, not only the
// selected one's, and needs no restart; a new clipboard method restarts.
TEST_F(AppSettingLogicTest, AfterOkFormatsReachTheEngineAndOnlyTheClipboardMethodRestarts) {
  StoreProfiles({"山田", "佐藤"});
  Load();
  for (int slot : {0, 1}) {
    main_.User[slot].BirthYear = 77;  // 1975
    main_.User[slot].BirthMonth = 4;
    main_.User[slot].BirthDay = 9;
    CRegRead::GetPrivateData(&main_, static_cast<int8_t>(slot), &data_);
  }
  AppSettingLogic logic(&main_, &data_, [](bool) { return Registration{}; });
  AppSettingChoices choices = logic.Current();
  choices.birth_format = 5;
  choices.zip_without_hyphen = false;
  logic.Apply(choices);
  EXPECT_EQ(main_.BirthFormatChanged, 1);
  const SettingsAccepted birth = logic.Accept();
  EXPECT_FALSE(birth.restart);
  EXPECT_TRUE(birth.refresh_palette);
  EXPECT_EQ(main_.BirthFormatChanged, 0);
  EXPECT_EQ(data_.BirthFormat, 5);
  EXPECT_EQ(data_.ZipNoHyphen, 0);
  for (int slot : {0, 1})
    EXPECT_EQ(SjisToUtf8(main_.Private[slot].BirthDate), "1975年4月9日") << slot;
  EXPECT_EQ(SjisToUtf8(data_.BirthDate), "1975年4月9日");
  EXPECT_TRUE(host_.messages.empty() && beeping_.messages.empty());

  choices.drag_and_drop = true;
  logic.Apply(choices);
  const SettingsAccepted method = logic.Accept();
  EXPECT_TRUE(method.restart);
  EXPECT_FALSE(method.refresh_palette);
  EXPECT_EQ(beeping_.messages, std::vector<std::string>{kRestartNotice});
}

}  // namespace
}  // namespace kakikomi::app
