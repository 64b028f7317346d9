/*
 * Translates between CMainData's numbered setting fields and the dialog's AppSettingChoices. It
 * runs the quick-input registrar and reports the outcome through ShowWarning. Apply only writes
 * fields and raises flags (RestartNeeded, BirthFormatChanged, SettingChanged). Accept, called
 * after OK, hands the settings to the engine data, consumes those flags and tells the main dialog
 * what to do next.
 */
#include "app/main/app_setting_logic.h"

#include "app/main/warning.h"
#include "engine/base/host.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

constexpr const char* kQuickInputOnFailed = "応募手帖クイック入力を有効にできませんでした。";
constexpr const char* kQuickInputOffFailed = "応募手帖クイック入力を無効にできませんでした。";
constexpr const char* kNoBrowserFolder =
    "対応するブラウザ (Chromium、Google Chrome、Brave、Microsoft Edge、Firefox) "
    "が見つかりません。ブラウザを入れてから、もう一度設定してください。";
constexpr const char* kStillForEveryUser =
    "応募手帖のパッケージがこのコンピューターのすべてのユーザーにクイック入力を登録しているため、"
    "ここでは無効にできません。使わない場合は、ブラウザの拡張機能の画面で「応募手帖クイック入力」を"
    "オフにしてください。";
constexpr const char* kNoQuickInputProgram =
    "クイック入力のプログラム (hayate) が応募手帖と同じフォルダーにありません。";
constexpr const char* kCannotWrite = "次のファイルに書き込めません。";
constexpr const char* kCannotRemove = "次のファイルを削除できません。";

// Settings are stored as 0 or 1 bytes.
uint8_t Flag(bool on) { return on ? 1 : 0; }

}  // namespace

// Failure texts start with the on or off failure line. kDone returns the restart-the-browser
// notice instead, and kStillSystemWide returns its explanation alone.
std::string RegistrationMessage(bool enable, const Registration& registration) {
  std::string text = enable ? kQuickInputOnFailed : kQuickInputOffFailed;
  switch (registration.result) {
    case RegistrationResult::kDone:
      return enable ? kQuickInputOnNotice : kQuickInputOffNotice;
    case RegistrationResult::kNoBrowser:
      return text + "\n" + kNoBrowserFolder;
    case RegistrationResult::kNoProgram:
      return text + "\n" + kNoQuickInputProgram;
    case RegistrationResult::kStillSystemWide:
      return kStillForEveryUser;
    case RegistrationResult::kFailed:
      // The heading depends on the direction: writing fails when enabling, removing fails when
      // disabling. Each failed path follows on its own line.
      text += std::string("\n") + (enable ? kCannotWrite : kCannotRemove);
      for (const std::string& path : registration.failed) text += "\n" + path;
      return text;
  }
  // A result outside the listed cases gets the failure line alone.
  return text;
}

AppSettingChoices AppSettingLogic::Current() const {
  AppSettingChoices choices;
  choices.zip_without_hyphen = main_->Setting2;
  choices.tel_without_hyphen = main_->Setting3;
  // A stored format the dialog does not offer (1975.04.09) shows no radio.
  choices.birth_format = main_->SetInputBirth < kBirthFormatCount ? main_->SetInputBirth : -1;
  choices.warning_sound = main_->Setting1;
  choices.remember_position = main_->Setting4;
  choices.quick_input = main_->Setting5;
  choices.user_change_input = main_->UserChangeInput;
  // When click and click is unusable, drag and drop is reported as chosen even if Setting6 says
  // otherwise, so the enabled radio is the checked one.
  choices.drag_and_drop = main_->Setting6 || !click_and_click_usable_;
  return choices;
}

void AppSettingLogic::ChangeQuickInput(bool enable) {
  const Registration registration = registrar_(enable);
  // Setting5 changes only on success, so a failed change leaves the box to show the old state on
  // next opening. The message is shown in every case.
  if (registration.result == RegistrationResult::kDone) main_->Setting5 = Flag(enable);
  ShowWarning(*main_, RegistrationMessage(enable, registration));
}

void AppSettingLogic::Apply(const AppSettingChoices& choices) {
  main_->Setting1 = Flag(choices.warning_sound);
  main_->Setting2 = Flag(choices.zip_without_hyphen);
  main_->Setting3 = Flag(choices.tel_without_hyphen);
  main_->Setting4 = Flag(choices.remember_position);
  // Registers only when the box differs from the stored flag. If the box was left ticked, it
  // registers again when the optional check reports a browser that cannot start quick input. An
  // unset check is skipped.
  if (choices.quick_input != static_cast<bool>(main_->Setting5))
    ChangeQuickInput(choices.quick_input);
  else if (choices.quick_input && quick_input_unreached_ && quick_input_unreached_())
    ChangeQuickInput(true);
  main_->UserChangeInput = Flag(choices.user_change_input);
  // Where only drag and drop works, the stored choice waits for an X11
  // session and nothing restarts.
  if (click_and_click_usable_) {
    // RestartNeeded is set only when the method actually changes, and nothing here clears it.
    if (choices.drag_and_drop != static_cast<bool>(main_->Setting6)) main_->RestartNeeded = 1;
    main_->Setting6 = Flag(choices.drag_and_drop);
  }
  // With no radio chosen the stored format stays, even one not offered here.
  if (choices.birth_format >= 0 && choices.birth_format < kBirthFormatCount) {
    if (choices.birth_format != main_->SetInputBirth) main_->BirthFormatChanged = 1;
    main_->SetInputBirth = static_cast<uint8_t>(choices.birth_format);
  }
  // SettingChanged is set on every Apply, even when nothing differs.
  main_->SettingChanged = 1;
}

SettingsAccepted AppSettingLogic::Accept() {
  SettingsAccepted accepted;
  // The settings reach the engine data first, so the birth-date pass below uses the new format.
  CRegRead::SetSetting(main_, data_);
  if (main_->RestartNeeded) {
    CurrentHost().ShowMessage(kRestartNotice);
    accepted.restart = true;
  }
  if (main_->BirthFormatChanged) {
    // Every profile's birth date text follows, not only the selected one's:
    // choosing another profile later must not bring back the old format.
    for (int slot = 0; slot <= main_->UserNumber && slot < kUserSlots; ++slot)
      CRegRead::GetPrivateData(main_, static_cast<int8_t>(slot), data_);
    // The selected profile's data goes back to the engine only when a profile exists.
    if (main_->UserNumber >= 0) CRegRead::SetPrivateData(main_, main_->UserNum, data_);
    // Cleared so that a later Accept does not derive the dates again.
    main_->BirthFormatChanged = 0;
    accepted.refresh_palette = true;
  }
  return accepted;
}

}  // namespace kakikomi::app
