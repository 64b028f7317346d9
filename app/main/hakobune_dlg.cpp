/*
 * Builds and runs the main always-on-top dialog. The constructor lays out the menu bar, the
 * profile combo box, the fill button and the roll-up check box, and wires their signals.
 * Initialize must then load the stored data, place the window, settle the first profile and create
 * the clipboard palette. logic_ makes each decision (profile choice, roll-up, saving, hook calls),
 * browser_ carries it out, and fills run on fills_ workers. Once ExitRoutine or EndSession sets
 * ended_, later exits, questions, warnings and resize saves are skipped.
 */
#include "app/main/hakobune_dlg.h"

#include <unistd.h>

#include <exception>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QVBoxLayout>

#include "app/clipboard/clip_board_dlg.h"
#include "app/main/app_setting_dlg.h"
#include "app/main/browser_integration.h"
#include "app/main/color_button.h"
#include "app/main/help.h"
#include "app/main/qt_host.h"
#include "app/main/user_list_dlg.h"
#include "app/main/warning.h"
#include "bridge/bridge_log.h"
#include "engine/base/host.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/reg_read.h"
#include "engine/data/reg_write.h"
#include "engine/data/storage_paths.h"
#include "hook/desktop_session.h"
#include "hook/pointer_probe.h"
#include "hook/system_hook.h"

namespace kakikomi::app {
namespace {

// Every label and menu text in this file passes through here, so its bytes are always read as
// UTF-8.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Where the pointer is, for the roll-ups of the dialog and the palette.
// Through XWayland the pointer over a native window is known only as the
// last place it had over ours, so there it counts as far from every window.
std::function<QPoint()> DesktopPointer() {
  // Outside a Wayland session, or on a Wayland session not running through the xcb platform, the
  // plain Qt cursor position is used; only XWayland takes the probe path.
  if (!DesktopSession::Current().IsWayland() || QGuiApplication::platformName() != "xcb")
    return [] { return QCursor::pos(); };
  // The probe is shared by every copy of the returned function, so the dialog and the palette
  // (which gets a copy of pointer_ in Initialize) ask the same probe.
  auto probe = std::make_shared<hook::XPointerProbe>();
  return [probe] {
    // A point a million pixels off on both axes lies outside any frame, so PointerInside gives
    // false and the roll-up goes on as if the pointer had left.
    constexpr int kNowhere = -1'000'000;
    return probe->OverAnyWindow() ? QCursor::pos() : QPoint(kNowhere, kNowhere);
  };
}

constexpr const char* kStartFailed = "応募手帖の起動に失敗しました。";
constexpr const char* kAskExit = "応募手帖を終了しますか？";

}  // namespace

// pointer_ and click_and_click_usable_ start from the desktop session here; SetPointerSource and
// SetClickAndClickUsable can replace them before Initialize and ShowSettings read them.
CHakobuneDlg::CHakobuneDlg(CMainData* main, CData* data, BrowserSide* browser, QWidget* parent)
    : QDialog(parent),
      main_(main),
      data_(data),
      browser_(browser),
      logic_(main, data),
      pointer_(DesktopPointer()),
      click_and_click_usable_(DesktopSession::Current().PointerWatchable()) {
  setObjectName("hakobune");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The roll-up shrinks the dialog to its menu bar.
  setMinimumSize(kMinimumWidth, 0);
  setMaximumSize(kMaximumWidth, kMaximumHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The layout must not hold the dialog taller than the roll-up leaves it.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  menu_bar_ = new QMenuBar(this);
  // setMenuBar keeps the bar above the layout's items, so hiding body_ leaves only the bar, whose
  // height becomes RolledHeight.
  layout->setMenuBar(menu_bar_);
  BuildMenu();

  body_ = new QWidget(this);
  auto* body_layout = new QVBoxLayout(body_);
  body_layout->setContentsMargins(6, 6, 6, 6);
  list_ = new QComboBox(body_);
  list_->setObjectName("list1000");
  body_layout->addWidget(list_);
  auto* row = new QHBoxLayout;
  apply_ = new CColorButton(Text("応募"), body_);
  apply_->setObjectName("button1001");
  apply_->setToolTip(Text("自動入力を実行する"));
  apply_->setMinimumHeight(28);
  // Stretch 1 gives the button all the row's spare width, while the check box keeps its own size.
  row->addWidget(apply_, 1);
  hide_box_ = new QCheckBox(Text("ダイアログを自動的に隠す"), body_);
  hide_box_->setObjectName("check1002");
  row->addWidget(hide_box_);
  body_layout->addLayout(row);
  // The status line of a dialog that runs without XWayland.
  if (IsNativeWayland(QGuiApplication::platformName().toStdString())) {
    auto* notice = new QLabel(Text(kNativeWaylandNotice), body_);
    notice->setObjectName("sessionNotice");
    notice->setWordWrap(true);
    body_layout->addWidget(notice);
  }
  layout->addWidget(body_);

  // roll_timer_ repeats every kRollCheckMs while roll-up is watched; unroll_timer_ fires once,
  // kUnrollCheckMs after the pointer enters.
  roll_timer_.setInterval(kRollCheckMs);
  unroll_timer_.setInterval(kUnrollCheckMs);
  unroll_timer_.setSingleShot(true);
  connect(&roll_timer_, &QTimer::timeout, this, &CHakobuneDlg::CheckRollUp);
  connect(&unroll_timer_, &QTimer::timeout, this, &CHakobuneDlg::CheckUnroll);
  // activated fires only on a user's choice, not on setCurrentIndex, so RefreshListAndTitle's own
  // index change never loops back into ProfileChosen.
  connect(list_, &QComboBox::activated, this, &CHakobuneDlg::ProfileChosen);
  connect(apply_, &QPushButton::clicked, this, &CHakobuneDlg::FillActiveTab);
  connect(hide_box_, &QCheckBox::clicked, this, &CHakobuneDlg::HideToggled);
  // The desktop session ends: what changed is saved even without an exit.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { logic_.SessionEndSave(); });
}

// The fill threads are joined last, after the hook is removed and the browser link is closed, so
// none of them outlives the dialog.
CHakobuneDlg::~CHakobuneDlg() {
  palette_.reset();
  browser_->UnSetAutoInputHook();
  main_->HookInstalled = 0;
  browser_->Close();
  fills_.JoinAll();
}

// Stores the action under its id and names it "menu" plus the id; for example kMenuExit gives
// "menu32788". A repeated id replaces the map entry.
QAction* CHakobuneDlg::AddAction(QMenu* menu, int id, const char* text) {
  QAction* action = menu->addAction(Text(text));
  action->setObjectName(QString("menu%1").arg(id));
  actions_[id] = action;
  return action;
}

// find, unlike actions_[id], does not insert a null entry for an unknown id; it returns nullptr
// instead.
QAction* CHakobuneDlg::MenuAction(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CHakobuneDlg::BuildMenu() {
  QMenu* menu = menu_bar_->addMenu(Text("メニュー(&A)"));
  // Both entries are checkable so ApplyMenuState can mark the current mode.
  AddAction(menu, kMenuStartAutoInput, "自動入力を開始(&A)")->setCheckable(true);
  AddAction(menu, kMenuStopAutoInput, "自動入力を停止(&S)")->setCheckable(true);
  menu->addSeparator();
  AddAction(menu, kMenuClipBoard, "クリップボード(&C)");
  menu->addSeparator();
  AddAction(menu, kMenuExit, "終了する(&X)");

  QMenu* settings = menu_bar_->addMenu(Text("設定(&S)"));
  AddAction(settings, kMenuUsers, "ユーザーの追加と編集(&U)");
  AddAction(settings, kMenuSettings, "設定(&S)");
  settings->addSeparator();
  QMenu* backup = settings->addMenu(Text("バックアップ(&B)"));
  AddAction(backup, kMenuBackupWrite, "データを保存する(&W)");
  AddAction(backup, kMenuBackupRead, "データを読み込む(&R)");

  QMenu* help = menu_bar_->addMenu(Text("ヘルプ(&H)"));
  AddAction(help, kMenuHelp, "応募手帖ヘルプ(&H)");
  AddAction(help, kMenuOnlineManual, "オンラインマニュアル(&O)");
  AddAction(help, kMenuSupportPage, "応募手帖サポートページ(&S)");
  help->addSeparator();
  AddAction(help, kMenuAbout, "バージョン情報(&V)");

  // Both entries run the switch; only the one that changes something is
  // enabled.
  connect(actions_[kMenuStartAutoInput], &QAction::triggered, this, &CHakobuneDlg::SwitchAutoInput);
  connect(actions_[kMenuStopAutoInput], &QAction::triggered, this, &CHakobuneDlg::SwitchAutoInput);
  connect(actions_[kMenuExit], &QAction::triggered, this, &CHakobuneDlg::ExitRoutine);
  connect(actions_[kMenuBackupWrite], &QAction::triggered, this, &CHakobuneDlg::ExportBackup);
  connect(actions_[kMenuBackupRead], &QAction::triggered, this, &CHakobuneDlg::ImportBackup);
  connect(actions_[kMenuAbout], &QAction::triggered, this, &CHakobuneDlg::ShowAbout);
  // palette_ exists only after Initialize has built it, so before that this entry does nothing.
  connect(actions_[kMenuClipBoard], &QAction::triggered, this, [this] {
    if (palette_) palette_->Open();
  });
  connect(actions_[kMenuUsers], &QAction::triggered, this, &CHakobuneDlg::EditUsers);
  connect(actions_[kMenuSettings], &QAction::triggered, this, &CHakobuneDlg::ShowSettings);
  // The project has no pages of its own on the web: the manual and the
  // support page are the help that comes with the program.
  for (int id : {kMenuHelp, kMenuOnlineManual, kMenuSupportPage})
    connect(actions_[id], &QAction::triggered, this, [] { OpenHelpTopic(kHelpMain); });
}

// Stored data is read first because the colour, the hide flag, the geometry and the first-profile
// step all read main_. The palette is built only after that step, so an exit during it runs with
// palette_ still null.
bool CHakobuneDlg::Initialize() {
  try {
    CFormInputEng::ReadData(data_);
    CRegRead::GetRegData(main_, data_);
  } catch (const std::exception&) {
    QtHost::ShowError(kStartFailed);
    done(2);
    return false;
  }
  // The registration is passed as a callback, so logic_ decides whether it runs.
  logic_.StampVersion([] { RegisterBrowserIntegration(); });

  QPalette colors = palette();
  colors.setColor(QPalette::Window,
                  QColor(main_->BackColor.red, main_->BackColor.green, main_->BackColor.blue));
  setPalette(colors);
  // Makes the widget paint the Window colour set above behind its children.
  setAutoFillBackground(true);
  hide_box_->setChecked(main_->DlgHide);

  // A size hint narrower than kMinimumWidth is widened to it and its height is kept; logic_ uses
  // this as the designed size when no stored size applies.
  const QSize designed = sizeHint().expandedTo(QSize(kMinimumWidth, 0));
  const DialogGeometry place = logic_.StartGeometry(designed.width(), designed.height());
  move(place.x, place.y);
  resize(place.width, place.height);
  if (main_->DlgHide) roll_timer_.start();

  // On kEndProgram, ExitRoutine saves and sets the end code, and the false return tells the caller
  // the dialog has already ended.
  if (RunFirstProfile() == FirstProfileOutcome::kEndProgram) {
    ExitRoutine();
    return false;
  }

  // The height CheckRollUp shrinks to: just the menu bar.
  main_->RolledHeight = menu_bar_->sizeHint().height();
  palette_ = std::make_unique<CClipBoardDlg>(main_);
  palette_->SetPointerSource(pointer_);
  palette_->SetMainWindow(this);
  // This first call also fills the list and the title and sets the menu checks; which hook call
  // follows is left to logic_.
  SwitchAutoInput();
  if (main_->ClipBoard) palette_->Open();
  return true;
}

FirstProfileOutcome CHakobuneDlg::RunFirstProfile() {
  // Without an add-user dialog the step is skipped and the dialog goes on with its list as it is.
  if (!add_user_) return FirstProfileOutcome::kNotNeeded;
  FirstProfileSteps steps;
  // Once the session has ended nothing more is asked.
  steps.add_user = [this] { return !ended_ && add_user_(); };
  // Only OK counts as yes; Escape or closing the box gives Cancel.
  steps.ask_to_add = [this] {
    if (ended_) return false;
    QMessageBox box(QMessageBox::Warning, Text("応募手帖"), Text(kAddUserQuestion),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    return box.exec() == QMessageBox::Ok;
  };
  steps.load_backup = [this] { CRegRead::Backup(main_, data_); };
  steps.register_browser = [] { RegisterBrowserIntegration(); };
  return logic_.RunFirstProfile(steps);
}

// The list dialog lives only in its block, so it is gone before the first-profile check runs.
void CHakobuneDlg::EditUsers() {
  hide();
  {
    CUserListDlg users(main_, data_, this);
    users.exec();
  }
  // EndSession rejects open modals and sets ended_; after that nothing more is shown or saved
  // here.
  if (ended_) return;
  // The last profile may have gone: the user adds one or the program ends.
  if (RunFirstProfile() == FirstProfileOutcome::kEndProgram) {
    ExitRoutine();
    return;
  }
  RefreshListAndTitle();
  show();
  // The quick data and the profile files are rewritten only when the profiles changed.
  if (main_->UserDataChanged) {
    CRegWrite::SetQuickData(main_);
    // Quick input reads the profile files: they follow the list now, so that
    // it never fills with a profile that was edited, moved or deleted here.
    logic_.SaveProfiles();
  }
}

void CHakobuneDlg::RefreshListAndTitle() {
  list_->clear();
  for (const std::string& name : logic_.ProfileNames())
    list_->addItem(QString::fromStdString(name));
  // Index -1 leaves the combo with no selection.
  list_->setCurrentIndex(main_->UserNumber >= 0 ? main_->UserNum : -1);
  setWindowTitle(QString::fromStdString(logic_.Title()));
  // The palette's first page shows the selected profile's values.
  if (palette_) palette_->Refresh();
}

void CHakobuneDlg::ApplyMenuState() {
  const AutoInputMenu menu = logic_.Menu();
  actions_[kMenuStartAutoInput]->setEnabled(menu.start_enabled);
  actions_[kMenuStartAutoInput]->setChecked(menu.start_checked);
  actions_[kMenuStopAutoInput]->setEnabled(menu.stop_enabled);
  actions_[kMenuStopAutoInput]->setChecked(menu.stop_checked);
}

// The hook is touched only when logic_ asks. kSet installs it with this dialog as the receiver of
// AutoInputEvent reports, kUnset removes it, and any other value leaves it as it is.
void CHakobuneDlg::SwitchAutoInput() {
  const HookCall call = logic_.SwitchAutoInput();
  RefreshListAndTitle();
  ApplyMenuState();
  if (call == HookCall::kSet) browser_->SetAutoInputHook(this, main_->IEVersion);
  if (call == HookCall::kUnset) browser_->UnSetAutoInputHook();
}

void CHakobuneDlg::ProfileChosen(int position) {
  const ProfileChange change = logic_.SelectProfile(position);
  // kNone rebuilds nothing; kChangedAndFill also fills the active tab at once.
  if (change == ProfileChange::kNone) return;
  RefreshListAndTitle();
  if (change == ProfileChange::kChangedAndFill) FillActiveTab();
}

void CHakobuneDlg::FillActiveTab() {
  // Without a current user (UserNumber below 0) there is nothing to fill.
  if (main_->UserNumber < 0) return;
  BrowserSide* browser = browser_;
  // The outcome comes back to this thread; the dialog outlives every fill
  // (its destructor joins them).
  fills_.Start(logic_.FillData(), [this, browser](std::unique_ptr<CData> data) {
    const HandFill fill = browser->FillActiveTab(std::move(data));
    // Queued, so HandFilled runs later on the dialog's thread, not on the worker that did the
    // fill.
    QMetaObject::invokeMethod(
        this, [this, fill] { HandFilled(fill); }, Qt::QueuedConnection);
  });
}

void CHakobuneDlg::HandFilled(const HandFill& fill) {
  const std::string message = logic_.HandFilled(fill);
  // An empty message means nothing to report, and once the dialog has ended no warning is shown.
  if (!message.empty() && !ended_) ShowWarning(*main_, message);
}

bool CHakobuneDlg::event(QEvent* event) {
  // Hook reports are always consumed here, filled or not. Reports with an invalid tab, or arriving
  // with no current user, are dropped without a trace.
  if (event->type() == AutoInputEvent::kType) {
    const auto* report = static_cast<AutoInputEvent*>(event);
    const BrowserTab tab = report->tab();
    if (tab.IsValid() && main_->UserNumber >= 0) {
      if (!logic_.AutoInputFills(report->url())) {
        bridge::Trace("report " + std::to_string(tab.browser) + "/" + std::to_string(tab.tab) +
                      " is not filled: its site is not chosen for automatic input");
        return true;
      }
      BrowserSide* browser = browser_;
      // Unlike FillActiveTab, this fill posts nothing back. The filter is read from logic_ on this
      // thread and copied into the worker.
      fills_.Start(logic_.FillData(),
                   [browser, tab, filter = logic_.AutoInputFilter()](std::unique_ptr<CData> data) {
                     browser->FillTab(tab, std::move(data), filter);
                   });
    }
    return true;
  }
  return QDialog::event(event);
}

// frameGeometry includes the window frame, so the pointer over the title bar still counts as
// inside.
bool CHakobuneDlg::PointerInside() const { return frameGeometry().contains(pointer_()); }

void CHakobuneDlg::CheckRollUp() {
  // On roll-up the watch timer stops, the body hides and only the height drops to RolledHeight;
  // CheckUnroll later restarts the watch.
  if (!logic_.RollCheck(PointerInside())) return;
  roll_timer_.stop();
  body_->hide();
  resize(width(), main_->RolledHeight);
}

void CHakobuneDlg::enterEvent(QEnterEvent* event) {
  // The short single-shot timer starts only when logic_ says the entry matters; CheckUnroll then
  // checks whether the pointer is still inside.
  if (logic_.PointerEntered()) unroll_timer_.start();
  QDialog::enterEvent(event);
}

void CHakobuneDlg::CheckUnroll() {
  const UnrollStep step = logic_.UnrollCheck(PointerInside());
  if (step.restore_height) {
    body_->show();
    // Height1 is the unrolled height the dialog returns to.
    resize(width(), main_->Height1);
  }
  if (step.watch_pointer) roll_timer_.start();
}

void CHakobuneDlg::HideToggled(bool checked) {
  if (logic_.HideToggled(checked))
    roll_timer_.start();
  else
    roll_timer_.stop();
}

// While ended_ is set, the window changes of the exit are not passed on to logic_ as new sizes.
void CHakobuneDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!ended_) logic_.Resized(width(), height());
}

void CHakobuneDlg::reject() {
  // Escape and, through closeEvent, the close button both arrive here. logic_ decides whether to
  // ask, and a No keeps the dialog open.
  if (logic_.CloseAsksFirst() && !CurrentHost().AskYesNo(kAskExit)) return;
  ExitRoutine();
}

void CHakobuneDlg::closeEvent(QCloseEvent* event) {
  // The close event is always ignored, so Qt never closes the dialog by itself; the exit goes
  // through reject.
  event->ignore();
  if (!ended_) reject();
}

// A second call returns at once. The timers stop first so no roll check resizes the window during
// the save. Without a palette, its stored PosX2/PosY2 are saved as they are, and logic_'s exit
// code becomes result().
void CHakobuneDlg::ExitRoutine() {
  if (ended_) return;
  roll_timer_.stop();
  unroll_timer_.stop();
  const int code = logic_.ExitSave(x(), y(), palette_ ? palette_->x() : main_->PosX2,
                                   palette_ ? palette_->y() : main_->PosY2);
  // Set before hiding, so any later exit, warning or resize save is skipped.
  ended_ = true;
  hide();
  if (palette_) palette_->EndHook();
  browser_->UnSetAutoInputHook();
  main_->HookInstalled = 0;
  done(code);
}

// Unlike ExitRoutine, asks nothing, writes the positions straight into main_, saves through
// SessionEndSave and always ends with code 1.
void CHakobuneDlg::EndSession() {
  if (ended_) return;
  // The profile dialogs may be open; what they hold is not stored yet and is
  // given up, as a cancel would.
  for (int open = 0; open < 4; ++open) {
    auto* modal = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal || modal == this) break;
    modal->reject();
  }
  roll_timer_.stop();
  unroll_timer_.stop();
  main_->PosX1 = x();
  main_->PosY1 = y();
  if (palette_) {
    main_->PosX2 = palette_->x();
    main_->PosY2 = palette_->y();
  }
  logic_.SessionEndSave();
  ended_ = true;
  hide();
  if (palette_) palette_->EndHook();
  browser_->UnSetAutoInputHook();
  main_->HookInstalled = 0;
  done(1);
}

void CHakobuneDlg::ExportBackup() { CRegWrite::Backup(main_); }

void CHakobuneDlg::ImportBackup() {
  // Read before the import, so a flag the import itself sets can be told apart from one already
  // set.
  const bool restart_was_needed = main_->RestartNeeded;
  // After a successful import, the browser integration follows Setting5 and the program restarts
  // to load the new data.
  if (CRegRead::Backup(main_, data_)) {
    if (main_->Setting5)
      RegisterBrowserIntegration();
    else
      UnregisterBrowserIntegration();
    Restart();
    return;
  }
  // The import was taken in but could not be saved: what memory holds now
  // is not to be written at exit either.
  if (main_->RestartNeeded && !restart_was_needed) {
    logic_.ImportFailed();
    ExitRoutine();
  }
}

void CHakobuneDlg::Restart() {
  // The default starts this same executable with /waitterminate and this process's id, plus --home
  // when a home folder is set; it then sets RestartNeeded and exits with the normal save.
  if (launch_restart_) {
    launch_restart_();
  } else {
    QStringList args{"/waitterminate", QString::number(getpid())};
    if (const std::string home = HakobuneHome(); !home.empty())
      args << "--home" << QString::fromStdString(home);
    QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
  }
  main_->RestartNeeded = 1;
  ExitRoutine();
}

void CHakobuneDlg::RunHidden(const std::function<bool()>& run) {
  // The dialog stays unrolled and hidden while the other window is up.
  const uint8_t rolled = main_->DlgRolled, hide_setting = main_->DlgHide;
  // While hidden, the dialog counts as unrolled with roll-up off; the two saved values are put
  // back afterwards.
  main_->DlgRolled = 1;
  main_->DlgHide = 0;
  hide();
  const bool show_again = run();
  main_->DlgRolled = rolled;
  main_->DlgHide = hide_setting;
  if (show_again) show();
}

void CHakobuneDlg::ShowAbout() {
  RunHidden([] {
    // Parentless and kept on top, since the main dialog stays hidden while it runs.
    QDialog about(nullptr, Qt::WindowStaysOnTopHint);
    about.setObjectName("about");
    about.setWindowTitle(Text("応募手帖 バージョン情報"));
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel(Text("応募手帖 Version 2.5.1"), &about));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
    return true;
  });
}

void CHakobuneDlg::ShowSettings() {
  // The settings logic gets the browser registration as a callback, plus the click-and-click flag
  // and the quick-input check from the setters.
  AppSettingLogic settings(
      main_, data_,
      [](bool enable) {
        return enable ? RegisterBrowserIntegration() : UnregisterBrowserIntegration();
      },
      click_and_click_usable_);
  settings.SetQuickInputCheck(quick_input_unreached_);
  bool restart = false;
  bool refresh_palette = false;
  RunHidden([&] {
    CAppSettingDlg dialog(&settings);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() == QDialog::Accepted) {
      const auto accepted = settings.Accept();
      restart = accepted.restart;
      refresh_palette = accepted.refresh_palette;
    }
    // The dialog stays hidden when a restart follows.
    return !restart;
  });
  // A new birth format changes the date the palette offers.
  if (refresh_palette && palette_) palette_->Refresh();
  // The clipboard method is read only at start.
  if (restart) Restart();
}

}  // namespace kakikomi::app
