/*
 * Drives the main dialog CHakobuneDlg against the stored profiles and settings of MainTestHome,
 * with a RecordingBrowser and an injected pointer position. Each test stores profiles and
 * settings, starts a dialog, then acts through menus, posted AutoInputEvents, clicks or list
 * signals. It checks the window title, the browser calls recorded, the host's messages and
 * questions, and what is saved for the next start. Fills run on worker threads, so tests wait on
 * the dialog's fill count before looking at the browser calls.
 */
#include "app/main/hakobune_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/clipboard/clip_board_dlg.h"
#include "app/clipboard/clip_button.h"
#include "app/main/app_setting_logic.h"
#include "app/main/color_button.h"
#include "app/main/tests/main_test_home.h"
#include "app/main/tests/recording_browser.h"
#include "engine/data/auto_input_sites.h"
#include "hook/system_hook.h"

namespace kakikomi::app {
namespace {

using testing::MainTestHome;
using testing::RecordingBrowser;

// Adds the recording browser and the pointer position the dialog is told about to the stored home.
// Dialogs are local to each test, so these members outlive them.
class CHakobuneDlgTest : public MainTestHome {
 protected:
  // A dialog started on the stores as they are now.
  std::unique_ptr<CHakobuneDlg> Start() {
    // The dialog keeps pointers to main_, data_ and browser_, so all three must live at least as
    // long as it does.
    auto dialog = std::make_unique<CHakobuneDlg>(&main_, &data_, &browser_);
    // The source reads pointer_ on every call, so a test moves the pointer by assigning pointer_.
    dialog->SetPointerSource([this] { return pointer_; });
    // The browsers installed on this machine play no part in these tests.
    dialog->SetQuickInputCheck([] { return false; });
    EXPECT_TRUE(dialog->Initialize());
    dialog->show();
    return dialog;
  }
  // Stores the settings a run left, on top of the stored profiles.
  void StoreSettings(const std::function<void(CMainData&)>& change) {
    CMainData settings;
    CRegRead::GetRegData(&settings, &data_);
    // The change runs after this flip, so any AutoInput value it sets is the one stored.
    settings.AutoInput = settings.AutoInput ? 0 : 1;  // the start-up switch, as a run makes it
    change(settings);
    ASSERT_TRUE(CRegWrite::SetRegData(&settings, &data_));
  }
  // Processes events until the condition holds or 5000 ms pass, returning false on time-out.
  bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
  // Fills run on FillWorkers threads; waiting until none is running lets their browser calls land
  // before they are checked.
  bool FillsDone(CHakobuneDlg& dialog) {
    return WaitFor([&] { return dialog.fills().Running() == 0; });
  }

  RecordingBrowser browser_;
  // Far off any screen, so the dialog sees the pointer as outside it unless a test moves it.
  QPoint pointer_{-10000, -10000};
};

// UserNum 2 selects the third profile, so list index 2 and the title carry the third surname.
TEST_F(CHakobuneDlgTest, StartShowsTheProfilesTheTitleAndStaysOnTop) {
  StoreProfiles({"山田", "佐藤", "鈴木"});
  StoreSettings([](CMainData& s) {
    s.UserNum = 2;
    s.AutoInput = 1;  // stopped at the last exit
  });
  auto dialog = Start();
  // The title joins surname and given name with an ASCII space, while the list item below uses a
  // full-width space.
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[STOP] 鈴木 花子"));
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  auto* list = dialog->findChild<QComboBox*>("list1000");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), QString::fromUtf8("山田　花子"));
  EXPECT_EQ(list->currentIndex(), 2);
  // Newer Qt finds children only by classes with Q_OBJECT, which the
  // buttons do without: look for the push button and cast.
  auto* button = dynamic_cast<CColorButton*>(dialog->findChild<QPushButton*>("button1001"));
  EXPECT_EQ(button->text(), QString::fromUtf8("応募"));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("自動入力を実行する"));
  EXPECT_EQ(dialog->findChild<QCheckBox*>("check1002")->text(),
            QString::fromUtf8("ダイアログを自動的に隠す"));
  // No "set" call reaches the browser when the dialog starts stopped.
  EXPECT_TRUE(browser_.Calls().empty());  // auto input stays off
}

// Checks menu captions and which actions are enabled right after a first start, while auto input
// runs.
TEST_F(CHakobuneDlgTest, MenuTextsAndWhatIsAvailableYet) {
  StoreProfiles({"山田"});
  auto dialog = Start();
  const QList<QAction*> menus = dialog->findChild<QMenuBar*>()->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), QString::fromUtf8("メニュー(&A)"));
  EXPECT_EQ(menus[1]->text(), QString::fromUtf8("設定(&S)"));
  EXPECT_EQ(menus[2]->text(), QString::fromUtf8("ヘルプ(&H)"));
  QList<QAction*> settings = menus[1]->menu()->actions();
  // The settings menu holds two actions, a separator and the backup submenu, in that order.
  ASSERT_EQ(settings.size(), 4);
  EXPECT_TRUE(settings[2]->isSeparator());
  EXPECT_EQ(settings[3]->text(), QString::fromUtf8("バックアップ(&B)"));

  struct Entry {
    int id;
    const char* text;
    bool enabled;
  } entries[] = {
      {kMenuStartAutoInput, "自動入力を開始(&A)", false},
      {kMenuStopAutoInput, "自動入力を停止(&S)", true},
      {kMenuClipBoard, "クリップボード(&C)", true},
      {kMenuExit, "終了する(&X)", true},
      {kMenuUsers, "ユーザーの追加と編集(&U)", true},
      {kMenuSettings, "設定(&S)", true},
      {kMenuBackupWrite, "データを保存する(&W)", true},
      {kMenuBackupRead, "データを読み込む(&R)", true},
      {kMenuHelp, "応募手帖ヘルプ(&H)", true},
      {kMenuOnlineManual, "オンラインマニュアル(&O)", true},
      {kMenuSupportPage, "応募手帖サポートページ(&S)", true},
      {kMenuAbout, "バージョン情報(&V)", true},
  };
  // Each id is looked up through MenuAction. Only "start" is disabled, because auto input is
  // already running.
  for (const Entry& entry : entries) {
    QAction* action = dialog->MenuAction(entry.id);
    ASSERT_NE(action, nullptr) << entry.id;
    EXPECT_EQ(action->text(), QString::fromUtf8(entry.text)) << entry.id;
    EXPECT_EQ(action->isEnabled(), entry.enabled) << entry.id;
  }
}

// A first start runs auto input; the menu stops it and starts it again.
TEST_F(CHakobuneDlgTest, MenuSwitchesAutoInputAndTheTitle) {
  StoreProfiles({"山田"});
  auto dialog = Start();
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[AUTO] 山田 花子"));
  // Starting registers the dialog as the browser's receiver, recorded as a single "set".
  EXPECT_EQ(browser_.Calls(), std::vector<std::string>{"set"});
  EXPECT_EQ(browser_.receiver(), dialog.get());
  QAction* start = dialog->MenuAction(kMenuStartAutoInput);
  QAction* stop = dialog->MenuAction(kMenuStopAutoInput);
  // Start and stop act as a checked pair: start is checked while running, and stop is checked once
  // stopped.
  EXPECT_TRUE(start->isChecked());

  stop->trigger();
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[STOP] 山田 花子"));
  EXPECT_TRUE(start->isEnabled());
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_TRUE(stop->isChecked());
  start->trigger();
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[AUTO] 山田 花子"));
  EXPECT_EQ(browser_.Calls(), (std::vector<std::string>{"set", "unset", "set"}));
}

// UserChangeInput 1 makes choosing another profile fill the front page at once.
TEST_F(CHakobuneDlgTest, ReportsTheButtonAndAProfileChangeFillWithTheRightProfile) {
  StoreProfiles({"山田", "佐藤"});
  StoreSettings([](CMainData& s) { s.UserChangeInput = 1; });
  auto dialog = Start();
  browser_.Clear();

  ASSERT_TRUE(AutoInputSites::Add("https://shop.example"));
  // Two events are posted and delivered together. The first names a tab on a listed site and is
  // filled; the second has no tab and no address and must cause no call.
  QCoreApplication::postEvent(dialog.get(),
                              new AutoInputEvent(BrowserTab{1, 7}, "https://shop.example/entry"));
  QCoreApplication::postEvent(dialog.get(), new AutoInputEvent(BrowserTab{}));  // nothing named
  QCoreApplication::sendPostedEvents(dialog.get());
  ASSERT_TRUE(FillsDone(*dialog));
  EXPECT_EQ(browser_.Calls(), std::vector<std::string>{"tab 1/7 山田　花子"});

  browser_.Clear();
  QTest::mouseClick(dialog->findChild<QPushButton*>("button1001"), Qt::LeftButton);
  ASSERT_TRUE(FillsDone(*dialog));
  EXPECT_EQ(browser_.Calls(), std::vector<std::string>{"active 山田　花子"});

  browser_.Clear();
  auto* list = dialog->findChild<QComboBox*>("list1000");
  // activated is emitted by hand, so currentIndex does not move; index 0 is already the current
  // profile.
  emit list->activated(0);  // the same profile: nothing happens
  emit list->activated(1);
  ASSERT_TRUE(FillsDone(*dialog));
  EXPECT_EQ(browser_.Calls(), std::vector<std::string>{"active 佐藤　花子"});
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[AUTO] 佐藤 花子"));
}

// Automatic input fills a page only on a site the user chose, or on any
// with the switch; the fill itself checks the page it reads again.
TEST_F(CHakobuneDlgTest, PageReportsFillOnlyTheChosenSites) {
  // Checks site matching for page reports, and that the fill is handed a filter to recheck the
  // page it reads.
  StoreProfiles({"山田"});
  auto dialog = Start();
  ASSERT_TRUE(AutoInputSites::Add("https://shop.example"));
  // Posts one page report for tab 1/tab, waits out any fill, and returns the browser calls it
  // caused.
  auto report = [&](int tab, const char* url) {
    browser_.Clear();
    QCoreApplication::postEvent(dialog.get(), new AutoInputEvent(BrowserTab{1, tab}, url));
    QCoreApplication::sendPostedEvents(dialog.get());
    EXPECT_TRUE(FillsDone(*dialog));
    return browser_.Calls();
  };
  EXPECT_EQ(report(1, "https://shop.example/form"), std::vector<std::string>{"tab 1/1 山田　花子"});
  // The filter handed to the fill accepts another path on the same site and rejects other sites.
  auto filter = browser_.LastFilter();
  ASSERT_TRUE(filter);
  EXPECT_TRUE(filter("https://shop.example/thanks"));
  EXPECT_FALSE(filter("https://collector.example/"));
  EXPECT_TRUE(report(2, "https://collector.example/").empty());
  EXPECT_TRUE(report(3, "http://shop.example/").empty());  // another scheme, another site
  EXPECT_TRUE(report(4, "").empty());

  main_.AutoInputAllSites = 1;
  EXPECT_EQ(report(5, "https://collector.example/"),
            std::vector<std::string>{"tab 1/5 山田　花子"});
  EXPECT_TRUE(browser_.LastFilter()("https://any.example/"));
  EXPECT_TRUE(report(6, "chrome://newtab/").empty());
  dialog->ExitRoutine();
}

// "応募" says what is wrong when no browser or no page answers, and a page
// it filled puts its site on the list.
TEST_F(CHakobuneDlgTest, TheButtonSaysWhenNoBrowserIsConnectedAndListsTheSiteItFilled) {
  // Checks what the button reports for each answer the browser gives to a hand fill.
  StoreProfiles({"山田"});
  auto dialog = Start();
  // Sets the browser's answer, clears earlier messages and clicks the button. It then waits for
  // the fill and processes events, so anything the fill posts back reaches host_ before checking.
  auto press = [&](HandFill answer) {
    browser_.AnswerHandFill(answer);
    host_.messages.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("button1001"), Qt::LeftButton);
    EXPECT_TRUE(FillsDone(*dialog));
    QCoreApplication::processEvents();
  };
  press({HandFill::Outcome::kNoBrowser, {}});
  EXPECT_EQ(host_.messages, std::vector<std::string>{kNoBrowserConnected});
  press({HandFill::Outcome::kNoPage, {}});
  EXPECT_EQ(host_.messages, std::vector<std::string>{kNoPageInFront});
  EXPECT_TRUE(AutoInputSites::Load().empty());
  press({HandFill::Outcome::kFilled, "https://Shop.example:443/entry?id=3"});
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(AutoInputSites::Load(), std::vector<std::string>{"https://shop.example"});
  press({HandFill::Outcome::kFilled, "chrome://newtab/"});  // no site to list
  EXPECT_EQ(AutoInputSites::Load(), std::vector<std::string>{"https://shop.example"});
  dialog->ExitRoutine();
}

// DlgHide 1 makes the dialog roll up to main_.RolledHeight while the pointer is away. Height1
// keeps the full height.
TEST_F(CHakobuneDlgTest, RollsUpWhenThePointerLeavesAndUnrollsWhenItComesBack) {
  StoreProfiles({"山田"});
  StoreSettings([](CMainData& s) { s.DlgHide = 1; });
  pointer_ = QPoint(-10000, -10000);
  auto dialog = Start();
  EXPECT_TRUE(dialog->findChild<QCheckBox*>("check1002")->isChecked());
  const int full_height = dialog->height();
  ASSERT_TRUE(WaitFor([&] { return dialog->height() == main_.RolledHeight; }));
  EXPECT_LT(main_.RolledHeight, full_height);
  EXPECT_EQ(main_.Height1, full_height);

  // Passing over without stopping does not unroll it.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  // An enter event alone does not unroll: pointer_ is still outside, and after 60 ms the height is
  // unchanged.
  QApplication::sendEvent(dialog.get(), &enter);
  QTest::qWait(60);
  EXPECT_EQ(dialog->height(), main_.RolledHeight);

  // With the reported pointer over the frame centre, the same enter event unrolls it to the full
  // height.
  pointer_ = dialog->frameGeometry().center();
  QApplication::sendEvent(dialog.get(), &enter);
  ASSERT_TRUE(WaitFor([&] { return dialog->height() == full_height; }));

  // Unticked, the dialog stays as it is when the pointer leaves.
  QTest::mouseClick(dialog->findChild<QCheckBox*>("check1002"), Qt::LeftButton);
  EXPECT_EQ(main_.DlgHide, 0);
  pointer_ = QPoint(-10000, -10000);
  QTest::qWait(400);
  EXPECT_EQ(dialog->height(), full_height);
}

// Exit from the menu asks nothing, hides the dialog with result 1 and unsets the browser. It saves
// the chosen profile (index 1) with auto input stored as 1.
TEST_F(CHakobuneDlgTest, ExitFromTheMenuSavesAndRemovesTheHook) {
  StoreProfiles({"山田", "佐藤"});
  auto dialog = Start();
  emit dialog->findChild<QComboBox*>("list1000")->activated(1);
  browser_.Clear();
  dialog->MenuAction(kMenuExit)->trigger();
  EXPECT_EQ(dialog->result(), 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(browser_.Calls(), std::vector<std::string>{"unset"});
  EXPECT_TRUE(host_.questions.empty());
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.UserNum, 1);
  EXPECT_EQ(next.AutoInput, 1);  // stored as running: on again at the next start
}

// Escape goes through the close question. Answering no keeps the dialog; a later close asks a
// second time and, answered yes, ends it with result 1.
TEST_F(CHakobuneDlgTest, EscapeAsksBeforeEnding) {
  StoreProfiles({"山田"});
  auto dialog = Start();
  host_.answer = false;
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(host_.questions, std::vector<std::string>{"応募手帖を終了しますか？"});
  EXPECT_TRUE(dialog->isVisible());
  host_.answer = true;
  dialog->close();
  EXPECT_EQ(host_.questions.size(), 2u);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), 1);
}

// With no profiles the names are empty, hence "[AUTO]" followed by two spaces. The first size is
// stored, and PosX2 defaults to one pixel past the dialog's width.
TEST_F(CHakobuneDlgTest, AFirstStartOpensAtTheCornerWithAnEmptyList) {
  auto dialog = Start();
  EXPECT_EQ(dialog->findChild<QComboBox*>("list1000")->count(), 0);
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[AUTO]  "));
  EXPECT_EQ(main_.Width1, dialog->width());
  EXPECT_GE(main_.Width1, kMinimumWidth);
  EXPECT_EQ(main_.PosX2, main_.Width1 + 1);
  // The button has no profile to fill with.
  QTest::mouseClick(dialog->findChild<QPushButton*>("button1001"), Qt::LeftButton);
  EXPECT_EQ(dialog->fills().Running(), 0);
  EXPECT_EQ(browser_.Calls(), std::vector<std::string>{"set"});
}

// The add-user callback runs inside Initialize, before the dialog is shown. Profile 0 it creates
// is written to its file by ExitRoutine.
TEST_F(CHakobuneDlgTest, FirstStartRunsTheAddDialogBeforeTheMainDialog) {
  auto dialog = std::make_unique<CHakobuneDlg>(&main_, &data_, &browser_);
  bool visible_during_add = true;
  dialog->SetAddUserDialog([&] {
    visible_during_add = dialog->isVisible();
    main_.User[0].SeiKanji = Sjis("山田");
    main_.User[0].MeiKanji = Sjis("花子");
    CRegRead::GetPrivateData(&main_, 0, &data_);
    return true;
  });
  ASSERT_TRUE(dialog->Initialize());
  EXPECT_FALSE(visible_during_add);
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("[AUTO] 山田 花子"));
  dialog->ExitRoutine();
  EXPECT_TRUE(std::filesystem::exists(ProfileFile(0)));
}

// The palette opens from the menu, shows the profile chosen in the list and,
// left open at exit, opens again where it was at the next start.
TEST_F(CHakobuneDlgTest, ThePaletteFollowsTheProfileAndReopensWhereItWas) {
  // Setting4 1 keeps window positions, so the palette's place and open state are saved at exit.
  StoreProfiles({"山田", "佐藤"});
  StoreSettings([](CMainData& s) {
    s.Setting4 = 1;  // positions are remembered
    s.SettingChanged = 1;
  });
  {
    auto dialog = Start();
    CClipBoardDlg* palette = dialog->clipBoardDlg();
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(palette->isVisible());
    dialog->MenuAction(kMenuClipBoard)->trigger();
    EXPECT_TRUE(palette->isVisible());
    auto* list = dialog->findChild<QComboBox*>("list1000");
    // activated does not change the selection itself, so the index is set first, as a real choice
    // would.
    list->setCurrentIndex(1);
    emit list->activated(1);
    // The palette's profile7 button shows the surname of the newly chosen profile.
    EXPECT_EQ(dynamic_cast<ClipButton*>(palette->findChild<QPushButton*>("profile7"))->value(),
              Sjis("佐藤"));
    palette->move(321, 123);
    dialog->ExitRoutine();
    EXPECT_FALSE(palette->isVisible());
  }
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.ClipBoard, 1);
  EXPECT_EQ(next.PosX2, 321);
  EXPECT_EQ(next.PosY2, 123);
  // Resetting main_ makes the next dialog start only from what was stored.
  main_ = CMainData();
  auto dialog = Start();
  EXPECT_TRUE(dialog->clipBoardDlg()->isVisible());
  EXPECT_EQ(dialog->clipBoardDlg()->pos(), QPoint(321, 123));
}

// A backup made from the menu, loaded back from the menu: the program
// restarts on the loaded data.
TEST_F(CHakobuneDlgTest, BackupWrittenAndLoadedFromTheMenuRestarts) {
  // Writes a backup of two profiles, replaces the stores with one other profile, then loads the
  // backup from the menu.
  StoreProfiles({"山田", "佐藤"});
  const std::string backup = root_ + "/saved.dat";
  {
    auto dialog = Start();
    host_.path = backup;
    dialog->MenuAction(kMenuBackupWrite)->trigger();
    ASSERT_TRUE(std::filesystem::exists(backup));
    dialog->ExitRoutine();
  }
  StoreProfiles({"鈴木"});
  main_ = CMainData();
  auto dialog = Start();
  int restarts = 0;
  // The launcher is replaced, so the restart is counted instead of starting a program.
  dialog->SetRestartLauncher([&] { ++restarts; });
  host_.answer = true;
  dialog->MenuAction(kMenuBackupRead)->trigger();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(host_.questions.size() == 1) << "only the import's own question";
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  // The second profile of the backup is back in the store, and the one stored in between is gone.
  EXPECT_EQ(next.UserNumber, 1);
  EXPECT_EQ(next.User[1].SeiKanji, Sjis("佐藤"));
}

// An import that was taken in but could not be saved ends the program at
// once, as a failure.
TEST_F(CHakobuneDlgTest, AnImportThatCannotBeSavedEndsWithoutSaving) {
  StoreProfiles({"山田", "佐藤"});
  const std::string backup = root_ + "/saved.dat";
  {
    auto dialog = Start();
    host_.path = backup;
    dialog->MenuAction(kMenuBackupWrite)->trigger();
    dialog->ExitRoutine();
  }
  StoreProfiles({"鈴木"});
  main_ = CMainData();
  auto dialog = Start();
  int restarts = 0;
  dialog->SetRestartLauncher([&] { ++restarts; });
  // The data folder cannot take files any more.
  std::filesystem::remove_all(DataFolder());
  ASSERT_TRUE(std::ofstream(DataFolder().substr(0, DataFolder().size() - 1)).good());
  host_.messages.clear();
  dialog->MenuAction(kMenuBackupRead)->trigger();
  EXPECT_EQ(restarts, 0);
  EXPECT_FALSE(dialog->isVisible());
  // Result 2 marks the failed end: no restart is launched and the failure message is shown.
  EXPECT_EQ(dialog->result(), 2);
  EXPECT_EQ(host_.messages, std::vector<std::string>{"バックアップデータの読込に失敗しました。"});
}

// Runs `answer` on the first modal window that opens.
void AnswerModal(const std::function<void(QWidget*)>& answer) {
  // A modal dialog blocks in its own event loop, so a 10 ms timer polls for it from inside that
  // loop. The timer stops before answering so the answer runs only once, and it deletes itself
  // afterwards since it has no parent.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}

void Click(QWidget* window, const char* name) {
  // ASSERT_NE here returns only from Click; the calling test goes on with the failure recorded.
  auto* button = window->findChild<QAbstractButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

// From the menu: a new birth format brings the dialog back; a new clipboard
// method restarts the program with the settings saved.
TEST_F(CHakobuneDlgTest, SettingsFromTheMenuApplyAndRestartOnlyForTheClipboardMethod) {
  // Checks what the settings dialog opened from the menu changes, and that only the clipboard
  // method triggers a restart.
  StoreProfiles({"山田"});
  auto dialog = Start();
  int restarts = 0;
  dialog->SetRestartLauncher([&] { ++restarts; });
  // Marks the click-and-click method usable so its choice can be made in the settings dialog.
  dialog->SetClickAndClickUsable(true);  // an X11 session
  bool hidden_meanwhile = false;
  AnswerModal([&](QWidget* settings) {
    hidden_meanwhile = !dialog->isVisible();
    Click(settings, "radio1014");
    Click(settings, "button1");
  });
  dialog->MenuAction(kMenuSettings)->trigger();
  EXPECT_TRUE(hidden_meanwhile);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(restarts, 0);
  // Choosing radio1014 stores birth format 5 in data_; the dialog hides while settings are open
  // and returns without restarting.
  EXPECT_EQ(data_.BirthFormat, 5);

  AnswerModal([&](QWidget* settings) {
    Click(settings, "radio1020");
    Click(settings, "button1");
  });
  dialog->MenuAction(kMenuSettings)->trigger();
  // Choosing radio1020 stores Setting6 1, shows the restart notice and launches one restart. The
  // saved settings still carry the birth format chosen before.
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(host_.messages, std::vector<std::string>{kRestartNotice});
  CMainData next;
  CRegRead::GetRegData(&next, &data_);
  EXPECT_EQ(next.Setting6, 1);
  EXPECT_EQ(next.SetInputBirth, 5);
}

}  // namespace
}  // namespace kakikomi::app
