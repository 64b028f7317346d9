// CHakobuneDlg: the main program's small always-on-top dialog - the profile
// list, the "応募" button, the roll-up check box and the menu. It loads the
// stored data at start and saves it at the end; what it decides is in
// MainDialogLogic, the browsers are behind BrowserSide.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QDialog>
#include <QPoint>
#include <QTimer>

#include "app/main/browser_integration.h"
#include "app/main/browser_side.h"
#include "app/main/fill_workers.h"
#include "app/main/main_dialog_logic.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenuBar;

namespace kakikomi::app {

class CClipBoardDlg;
class CColorButton;

// The menu's command ids.
enum MenuId {
  kMenuStartAutoInput = 32785,
  kMenuStopAutoInput = 32786,
  kMenuClipBoard = 32787,
  kMenuExit = 32788,
  kMenuUsers = 32789,
  kMenuSettings = 32790,
  kMenuBackupWrite = 32791,
  kMenuBackupRead = 32792,
  kMenuHelp = 32793,
  kMenuOnlineManual = 32794,
  kMenuSupportPage = 32795,
  kMenuAbout = 32796,
};

inline constexpr int kRollCheckMs = 300;
inline constexpr int kUnrollCheckMs = 30;

class CHakobuneDlg : public QDialog {
 public:
  CHakobuneDlg(CMainData* main, CData* data, BrowserSide* browser, QWidget* parent = nullptr);
  ~CHakobuneDlg() override;

  // The user add dialog of the first-profile step; true for OK. The program
  // sets CUserAddDlg; without one the dialog goes on with an empty list.
  void SetAddUserDialog(std::function<bool()> add_user) { add_user_ = std::move(add_user); }
  // Where the pointer is, in screen coordinates.
  void SetPointerSource(std::function<QPoint()> pointer) { pointer_ = std::move(pointer); }

  // Starts the new instance of a restart; by default this program again,
  // told to wait for this process.
  void SetRestartLauncher(std::function<void()> launch) { launch_restart_ = std::move(launch); }
  // Whether the palette's click-and-click can work in this session; by
  // default what the desktop session says.
  void SetClickAndClickUsable(bool usable) { click_and_click_usable_ = usable; }
  // Whether a browser found cannot start quick input; by default what this
  // user's browser folders say.
  void SetQuickInputCheck(std::function<bool()> unreached) {
    quick_input_unreached_ = std::move(unreached);
  }

  // Loads the dictionary and the stored data, places the dialog and
  // restores automatic input. False when the dialog ended already (result()
  // holds its end code: 1, or 2 after a failure).
  bool Initialize();

  // Saves and ends the dialog, without asking.
  void ExitRoutine();
  // The session ends or the program is told to stop: saves what it can,
  // without a word, and ends.
  void EndSession();

  QAction* MenuAction(int id) const;
  const FillWorkers& fills() const { return fills_; }
  CClipBoardDlg* clipBoardDlg() const { return palette_.get(); }

 protected:
  bool event(QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void BuildMenu();
  QAction* AddAction(QMenu* menu, int id, const char* text);
  FirstProfileOutcome RunFirstProfile();
  void EditUsers();
  void RefreshListAndTitle();
  void ApplyMenuState();
  void SwitchAutoInput();
  void ProfileChosen(int position);
  void FillActiveTab();
  void HandFilled(const HandFill& fill);
  void CheckRollUp();
  void CheckUnroll();
  void HideToggled(bool checked);
  void ExportBackup();
  void ImportBackup();
  void ShowAbout();
  void ShowSettings();
  // Runs a modal window while the dialog is hidden and cannot roll up;
  // `run` returns false when the dialog is to stay hidden (it ended).
  void RunHidden(const std::function<bool()>& run);
  void Restart();
  bool PointerInside() const;

  CMainData* main_;
  CData* data_;
  BrowserSide* browser_;
  MainDialogLogic logic_;
  FillWorkers fills_;

  QMenuBar* menu_bar_ = nullptr;
  QWidget* body_ = nullptr;
  QComboBox* list_ = nullptr;
  CColorButton* apply_ = nullptr;
  QCheckBox* hide_box_ = nullptr;
  std::map<int, QAction*> actions_;
  std::unique_ptr<CClipBoardDlg> palette_;
  QTimer roll_timer_;
  QTimer unroll_timer_;

  std::function<bool()> add_user_;
  std::function<QPoint()> pointer_;
  std::function<void()> launch_restart_;
  bool click_and_click_usable_;
  std::function<bool()> quick_input_unreached_ = QuickInputUnreachedForThisUser;
  bool ended_ = false;
};

}  // namespace kakikomi::app
