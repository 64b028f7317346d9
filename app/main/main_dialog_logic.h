// MainDialogLogic: what the main dialog decides, apart from its widgets - the
// title and profile list, the auto-input switch, the roll-up, the first
// profile, which profile a fill uses, and what the exit saves.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main/roll_up.h"
#include "engine/core/cdata.h"
#include "engine/data/main_data.h"
#include "hook/browser_tab.h"

namespace kakikomi::app {

inline constexpr int kMinimumWidth = 232;
inline constexpr int kMaximumWidth = 1200;
inline constexpr int kMaximumHeight = 800;
inline constexpr int kStoredDataVersion = 251;
inline constexpr const char* kAddUserQuestion = "ユーザーを追加してください。";
inline constexpr const char* kNoBrowserConnected =
    "ブラウザと接続されていません。\n"
    "ブラウザを起動し、拡張機能「応募手帖クイック入力」が\n"
    "有効か確かめてから、もう一度「応募」を押してください。";
inline constexpr const char* kNoPageInFront =
    "入力するページが見つかりませんでした。\n"
    "ブラウザで入力するページを開いてから、もう一度「応募」を押してください。";

// The check marks and the grey state of "自動入力を開始" and "自動入力を停止".
struct AutoInputMenu {
  bool start_enabled = true, start_checked = false;
  bool stop_enabled = true, stop_checked = false;
  bool operator==(const AutoInputMenu&) const = default;
};

enum class HookCall { kNone, kSet, kUnset };

enum class ProfileChange {
  kNone,            // the selected profile was chosen again
  kChanged,         // another profile is selected
  kChangedAndFill,  // ... and a fill of the browser page follows
};

struct DialogGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// What the first-profile step needs from the windows around it.
struct FirstProfileSteps {
  // The user add dialog; true for OK. It clears FirstRun when the user
  // chose to load a backup instead.
  std::function<bool()> add_user;
  // "ユーザーを追加してください。"; true for OK.
  std::function<bool()> ask_to_add;
  std::function<void()> load_backup;
  std::function<void()> register_browser;
};

enum class FirstProfileOutcome { kNotNeeded, kAdded, kLoaded, kEndProgram };

class MainDialogLogic {
 public:
  MainDialogLogic(CMainData* main, CData* data)
      : main_(main), data_(data), roll_(&main->DlgRolled, &main->DlgHide) {}

  // "[AUTO] " or "[STOP] " and the selected profile's name (UTF-8).
  std::string Title() const;
  // NameKanji of the slots 0 ... UserNumber (UTF-8).
  std::vector<std::string> ProfileNames() const;
  bool AutoInputRunning() const { return main_->AutoInput == 0; }
  AutoInputMenu Menu() const;

  // Starts automatic input when it is stopped and stops it when it runs;
  // says whether the hook is to be set or removed.
  HookCall SwitchAutoInput();

  // The user chose list position `position`.
  ProfileChange SelectProfile(int position);

  // A copy of the engine record for one fill, with the readings of the
  // profile's address: later profile changes never reach a fill that has
  // started.
  std::unique_ptr<CData> FillData() const;

  // Whether automatic input fills the page a load report names: one on a
  // site the user chose, or any with "すべてのサイトで自動入力する".
  bool AutoInputFills(const std::string& url) const;
  // The same decision, for the fill's own thread to make on the top
  // document it reads (the tab may have moved on since its report).
  std::function<bool(const std::string& url)> AutoInputFilter() const;
  // A fill by hand has ended: the site it filled joins the list. Returns
  // what the user is to be told, or the empty text.
  std::string HandFilled(const HandFill& fill);

  // Roll-up. `pointer_inside`: the pointer is within the dialog's frame.
  // True when the dialog is to roll up now (the check stops).
  bool RollCheck(bool pointer_inside) { return roll_.RollCheck(pointer_inside); }
  // The pointer came onto the dialog: true when the unroll check starts.
  bool PointerEntered() const { return roll_.PointerEntered(); }
  UnrollStep UnrollCheck(bool pointer_inside) { return roll_.UnrollCheck(pointer_inside); }
  // The check box "ダイアログを自動的に隠す"; true when the roll-up check starts.
  bool HideToggled(bool checked) { return roll_.HideToggled(checked); }
  bool RolledUp() const { return roll_.RolledUp(); }
  // The dialog was resized by the user or by the roll-up.
  void Resized(int width, int height);

  // Where the dialog opens; a first start keeps the designed size at (0, 0).
  DialogGeometry StartGeometry(int designed_width, int designed_height);

  // Stamps the stored data's version on the first start of this version,
  // registering the browser integration first when quick input is on.
  void StampVersion(const std::function<void()>& register_browser);

  // Runs the add dialog until there is a profile or the user gives up.
  FirstProfileOutcome RunFirstProfile(const FirstProfileSteps& steps);

  // A close box or Escape asks first, unless a restart is under way.
  bool CloseAsksFirst() const { return !main_->RestartNeeded; }

  // An import that failed after it had begun: the data in memory is not to
  // be trusted, so nothing is saved any more.
  void ImportFailed() { import_failed_ = true; }
  // Whether the exit saves: with a profile, or after the last profile was
  // deleted (so that the deletion sticks), never after a failed import.
  bool SavesAtExit() const;
  // The exit routine's save, with the dialog's and the palette's top-left
  // corners. Returns the dialog's end code: 1, or 2 when the save failed
  // (the user is told) or an import failed before.
  int ExitSave(int dialog_x, int dialog_y, int palette_x, int palette_y);
  // The desktop session ends: save what can be saved, quietly.
  void SessionEndSave();
  // The profiles were changed in their dialogs: the files follow at once
  // (the exit saves again and reports a failure). False when nothing could
  // be saved.
  bool SaveProfiles();

 private:
  bool Save();

  CMainData* main_;
  CData* data_;
  RollUp roll_;
  bool import_failed_ = false;
};

}  // namespace kakikomi::app
