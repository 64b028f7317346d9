/*
 * Turns the main dialog's decisions into reads and writes of two borrowed records: the CMainData
 * settings and profiles, and the CData engine record for the selected profile. Selecting a profile
 * and the first-profile loop load a slot into data_ through CRegRead::SetPrivateData. Fills work
 * on a copy of data_. The save paths write both records through CRegWrite::SetRegData. After
 * ImportFailed has been called, no save path writes again for the object's lifetime.
 */
#include "app/main/main_dialog_logic.h"

#include <exception>

#include "app/main/warning.h"
#include "engine/base/host.h"
#include "engine/base/sjis_text.h"
#include "engine/data/address_agreement.h"
#include "engine/data/auto_input_sites.h"
#include "engine/data/program_postal_table.h"
#include "engine/data/reg_read.h"
#include "engine/data/reg_write.h"

namespace kakikomi::app {
namespace {

// Shown by ExitSave when the final save fails, before it returns end code 2.
constexpr const char* kExitFailed = "応募手帖の終了に失敗しました。";

}  // namespace

std::string MainDialogLogic::Title() const {
  // A UserNum at or past kUserSlots falls back to slot 0, so an out-of-range stored number cannot
  // index past User.
  const UserProfile& user = main_->User[main_->UserNum < kUserSlots ? main_->UserNum : 0];
  return std::string(AutoInputRunning() ? "[AUTO] " : "[STOP] ") + SjisToUtf8(user.SeiKanji) + " " +
         SjisToUtf8(user.MeiKanji);
}

std::unique_ptr<CData> MainDialogLogic::FillData() const {
  // The readings go into the copy, so data_ itself never receives them and keeps serving profile
  // changes.
  auto copy = std::make_unique<CData>(*data_);
  LookUpAddressReadings(ProgramPostalTable(), copy.get());
  return copy;
}

std::vector<std::string> MainDialogLogic::ProfileNames() const {
  std::vector<std::string> names;
  // UserNumber is the highest filled slot, so -1 (no profile yet) gives an empty list. The
  // kUserSlots bound stops a larger stored value from reading past Private.
  for (int slot = 0; slot <= main_->UserNumber && slot < kUserSlots; ++slot)
    names.push_back(SjisToUtf8(main_->Private[slot].NameKanji));
  return names;
}

AutoInputMenu MainDialogLogic::Menu() const {
  // The entry that would repeat the current state is grey and ticked.
  if (AutoInputRunning()) return {false, true, true, false};
  // Stopped: "start" is enabled and unticked, and "stop" is grey and ticked.
  return {true, false, false, true};
}

bool MainDialogLogic::AutoInputFills(const std::string& url) const {
  return AutoInputAllowed(url, main_->AutoInputAllSites);
}

std::function<bool(const std::string&)> MainDialogLogic::AutoInputFilter() const {
  // The setting is captured by value when the filter is made. The filter's thread never reads
  // main_, and a later change of the setting does not reach a filter already handed out.
  return [all_sites = main_->AutoInputAllSites != 0](const std::string& url) {
    return AutoInputAllowed(url, all_sites);
  };
}

std::string MainDialogLogic::HandFilled(const HandFill& fill) {
  switch (fill.outcome) {
    case HandFill::Outcome::kNoBrowser:
      return kNoBrowserConnected;
    case HandFill::Outcome::kNoPage:
      return kNoPageInFront;
    case HandFill::Outcome::kFilled:
      // A page the user filled by hand is on a site of their choosing.
      AutoInputSites::Add(SiteOfUrl(fill.url));
      return {};
  }
  // Reached only for an outcome value outside the three cases.
  return {};
}

HookCall MainDialogLogic::SwitchAutoInput() {
  // AutoInput 1 means stopped, so this branch starts input. The hook is reported only when
  // HookInstalled actually changes, so a repeated call never sets or removes it twice.
  if (main_->AutoInput == 1) {
    main_->AutoInput = 0;
    if (main_->HookInstalled) return HookCall::kNone;
    main_->HookInstalled = 1;
    return HookCall::kSet;
  }
  main_->AutoInput = 1;
  if (!main_->HookInstalled) return HookCall::kNone;
  main_->HookInstalled = 0;
  return HookCall::kUnset;
}

ProfileChange MainDialogLogic::SelectProfile(int position) {
  if (position < 0 || position > main_->UserNumber || position >= kUserSlots ||
      position == main_->UserNum)
    return ProfileChange::kNone;
  // The cast cannot narrow, because the checks above keep position below kUserSlots.
  main_->UserNum = static_cast<uint8_t>(position);
  CRegRead::SetPrivateData(main_, static_cast<int8_t>(position), data_);
  // UserChangeInput decides whether picking a profile also fills the page.
  return main_->UserChangeInput ? ProfileChange::kChangedAndFill : ProfileChange::kChanged;
}

void MainDialogLogic::Resized(int width, int height) {
  main_->Width1 = width;
  // The rolled-up height is the roll-up's, not the user's.
  if (!RolledUp()) main_->Height1 = height;
}

DialogGeometry MainDialogLogic::StartGeometry(int designed_width, int designed_height) {
  // A negative stored width or height means no geometry has been saved yet.
  if (main_->Width1 < 0 || main_->Height1 < 0) {
    main_->Width1 = designed_width;
    main_->Height1 = designed_height;
    // PosX2 is the palette's x (see ExitSave). With the dialog at x 0, the palette starts one
    // pixel past its right edge.
    main_->PosX2 = main_->Width1 + 1;
    return {0, 0, designed_width, designed_height};
  }
  return {main_->PosX1, main_->PosY1, main_->Width1, main_->Height1};
}

void MainDialogLogic::StampVersion(const std::function<void()>& register_browser) {
  // For example, with AppVer 250 the browser may be registered and "251" is written. From 251 on,
  // nothing happens.
  if (main_->AppVer >= kStoredDataVersion) return;
  if (main_->Setting5 && register_browser) register_browser();
  CRegWrite::SetAppVer(std::to_string(kStoredDataVersion));
}

FirstProfileOutcome MainDialogLogic::RunFirstProfile(const FirstProfileSteps& steps) {
  if (main_->UserNumber >= 0) return FirstProfileOutcome::kNotNeeded;
  FirstProfileOutcome outcome = FirstProfileOutcome::kNotNeeded;
  // FirstRun is set again on each pass, because add_user clears it when the user picks a backup
  // instead. That clearing is how the branches below tell a cancel from a backup choice.
  while (main_->UserNumber < 0) {
    main_->FirstRun = 1;
    if (steps.add_user()) {
      main_->UserNum = 0;
      main_->UserNumber = 0;
      CRegRead::SetPrivateData(main_, 0, data_);
      main_->UserDataChanged = 1;
      if (steps.register_browser) steps.register_browser();
      outcome = FirstProfileOutcome::kAdded;
    } else if (main_->FirstRun) {
      WarningSound(*main_);
      // Only a refusal here ends the loop without a profile. Answering OK loops back to the add
      // dialog.
      if (!steps.ask_to_add()) {
        outcome = FirstProfileOutcome::kEndProgram;
        break;
      }
    } else {
      // The user chose to load a backup in the add dialog.
      steps.load_backup();
      // A backup that leaves no profile keeps the loop going.
      if (main_->UserNumber >= 0) outcome = FirstProfileOutcome::kLoaded;
    }
  }
  // Cleared on every exit from the loop, including the kEndProgram break.
  main_->FirstRun = 0;
  return outcome;
}

bool MainDialogLogic::SavesAtExit() const {
  if (import_failed_) return false;
  // UserDataChanged keeps a deletion of the last profile (UserNumber -1) from being lost.
  return main_->UserNumber >= 0 || main_->UserDataChanged;
}

bool MainDialogLogic::Save() {
  try {
    // Any std::exception from the write counts as a failed save.
    return CRegWrite::SetRegData(main_, data_);
  } catch (const std::exception&) {
    return false;
  }
}

int MainDialogLogic::ExitSave(int dialog_x, int dialog_y, int palette_x, int palette_y) {
  // No message here: the failed import has already been dealt with elsewhere.
  if (import_failed_) return 2;
  if (!SavesAtExit()) return 1;
  // The positions go into main_ before Save, so they are written with everything else.
  main_->PosX1 = dialog_x;
  main_->PosY1 = dialog_y;
  main_->PosX2 = palette_x;
  main_->PosY2 = palette_y;
  if (Save()) return 1;
  CurrentHost().ShowMessage(kExitFailed);
  return 2;
}

void MainDialogLogic::SessionEndSave() {
  // The result is ignored, because there is no one left to tell.
  if (SavesAtExit()) Save();
}

bool MainDialogLogic::SaveProfiles() { return SavesAtExit() && Save(); }

}  // namespace kakikomi::app
