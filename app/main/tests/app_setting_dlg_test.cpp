// The settings dialog as the user sees it: each control changes the setting
// it names, the change survives a restart, and the fill formats change what
// the engine writes into a page.
#include "app/main/app_setting_dlg.h"
#include "app/main/browser_link_section.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/main/tests/main_test_home.h"
#include "engine/data/auto_input_sites.h"
#include "tests/support/run_kakikomi.h"

namespace kakikomi::app {
namespace {

using testing::MainTestHome;

// Each test starts from a stored home with one profile, loaded into main_ and data_.
class CAppSettingDlgTest : public MainTestHome {
 protected:
  void SetUp() override {
    MainTestHome::SetUp();
    StoreProfiles({"山田"});
    Load();
  }
  // The settings dialog on main_, answering registrations with `result`.
  AppSettingLogic Logic(RegistrationResult result = RegistrationResult::kDone) {
    // Every registration request is recorded in registrations_ and answered with the given result,
    // so a test can check whether quick input was touched.
    return AppSettingLogic(&main_, &data_, [this, result](bool enable) {
      registrations_.push_back(enable);
      return Registration{result, {}};
    });
  }
  static void Click(CAppSettingDlg& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    // Clicks 4 px from the left edge at mid-height, a point inside the button whatever its width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }

  std::vector<bool> registrations_;
};

TEST_F(CAppSettingDlgTest, OpensWithTheStoredSettingsAndItsOwnTexts) {
  // The stored values pick which radio is on. Setting2 0 checks radio1006 rather than radio1005,
  // SetInputBirth 3 checks radio1012, Setting1 0 checks radio1016, and Setting6 1 checks
  // radio1020.
  main_.Setting2 = 0;
  main_.SetInputBirth = 3;
  main_.Setting1 = 0;
  main_.UserChangeInput = 1;
  main_.Setting6 = 1;
  AppSettingLogic logic = Logic();
  CAppSettingDlg dialog(&logic);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("アプリケーションの設定"));
  struct Shown {
    const char* name;
    const char* text;
    bool checked;
  } shown[] = {
      {"radio1005", "ハイフンを入れない。", false},
      {"radio1006", "ハイフンを入れる。", true},
      {"radio1007", "ハイフンを入れない。", true},
      {"radio1008", "ハイフンを入れる。", false},
      {"radio1009", "１９００／０１／０１", false},
      {"radio1012", "１９００ー１ー１", true},
      {"radio1014", "１９００年１月１日", false},
      {"radio1015", "警告音を鳴らす。", false},
      {"radio1016", "警告音を鳴らさない。", true},
      {"check1017", "前回終了時の位置を記憶する。", false},
      {"check1018", "クイック入力を有効にする。", true},
      {"check1019", "ユーザーを変更した際に自動入力を実行する。", true},
      {"radio1020", "ドラッグ アンド ドロップ方式", true},
      {"radio1021", "クリック アンド クリック方式", false},
      {"button1", "OK", false},
      {"button2", "キャンセル", false},
      {"button1022", "ヘルプ(&H)", false},
  };
  // Every listed control must exist under its object name, carry exactly its text and show its
  // checked state; the plain push buttons are expected unchecked.
  for (const Shown& s : shown) {
    auto* control = dialog.findChild<QAbstractButton*>(s.name);
    ASSERT_NE(control, nullptr) << s.name;
    EXPECT_EQ(control->text(), QString::fromUtf8(s.text)) << s.name;
    EXPECT_EQ(control->isChecked(), s.checked) << s.name;
  }
  // Group titles are collected from every group box, so each expected title only has to appear
  // somewhere.
  QStringList groups;
  for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) groups << box->title();
  for (const char* title : {"入力形式の設定", "郵便番号の入力形式", "電話番号の入力形式",
                            "生年月日の入力形式", "警告音の設定", "ダイアログの位置",
                            "クイック入力", "ユーザーの変更時", "クリップボードの入力方法"})
    EXPECT_TRUE(groups.contains(QString::fromUtf8(title))) << title;
}

// One row per control: clicked, then OK, then a restart.
TEST_F(CAppSettingDlgTest, EachControlChangesItsSettingAndTheNextStartKeepsIt) {
  // Each row gives a stored value the control does not stand for, and the value it must store. For
  // example, radio1014 turns SetInputBirth 0 into 5. Check boxes appear twice to test both
  // directions.
  struct Case {
    const char* control;
    // A pointer to member, so one loop can read and write whichever byte of CMainData the row
    // names.
    uint8_t CMainData::*setting;
    uint8_t before, after;
  } cases[] = {
      {"radio1006", &CMainData::Setting2, 1, 0},
      {"radio1005", &CMainData::Setting2, 0, 1},
      {"radio1008", &CMainData::Setting3, 1, 0},
      {"radio1007", &CMainData::Setting3, 0, 1},
      {"radio1014", &CMainData::SetInputBirth, 0, 5},
      {"radio1010", &CMainData::SetInputBirth, 4, 1},
      {"radio1016", &CMainData::Setting1, 1, 0},
      {"radio1015", &CMainData::Setting1, 0, 1},
      {"check1017", &CMainData::Setting4, 0, 1},
      {"check1017", &CMainData::Setting4, 1, 0},
      {"check1018", &CMainData::Setting5, 1, 0},
      {"check1018", &CMainData::Setting5, 0, 1},
      {"check1019", &CMainData::UserChangeInput, 0, 1},
      {"check1019", &CMainData::UserChangeInput, 1, 0},
      {"radio1020", &CMainData::Setting6, 0, 1},
      {"radio1021", &CMainData::Setting6, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // The before value is set and marked changed, then main_ is replaced by Restarted(), so the
    // dialog opens on what a new start reads back.
    main_.*c.setting = c.before;
    main_.SettingChanged = 1;
    main_ = Restarted();
    // A snapshot taken after that restart, so the later check compares every other setting against
    // what the dialog opened with.
    const CMainData untouched = main_;
    AppSettingLogic logic = Logic();
    CAppSettingDlg dialog(&logic);
    Click(dialog, c.control);
    Click(dialog, "button1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(main_.*c.setting, c.after);
    // A second restart shows that OK stored the value, not only changed main_ in memory.
    const CMainData next = Restarted();
    EXPECT_EQ(next.*c.setting, c.after);
    // Nothing else moved.
    for (auto other : {&CMainData::Setting1, &CMainData::Setting2, &CMainData::Setting3,
                       &CMainData::Setting4, &CMainData::Setting5, &CMainData::Setting6,
                       &CMainData::SetInputBirth, &CMainData::UserChangeInput})
      if (other != c.setting) {
        EXPECT_EQ(next.*other, untouched.*other);
      }
  }
}

TEST_F(CAppSettingDlgTest, CancelChangesNothing) {
  // Taken from a separate logic before any click, so the comparison is against the state before
  // the dialog.
  const AppSettingChoices before = Logic().Current();
  AppSettingLogic logic = Logic();
  CAppSettingDlg dialog(&logic);
  for (const char* name : {"radio1006", "radio1013", "radio1016", "check1018", "radio1020"})
    Click(dialog, name);
  Click(dialog, "button2");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(logic.Current(), before);
  // SettingChanged 0 shows nothing was marked for saving. An empty registrations_ shows quick
  // input was not registered although check1018 was clicked.
  EXPECT_EQ(main_.SettingChanged, 0);
  EXPECT_TRUE(registrations_.empty());
}

// The whole dialog, buttons included, fits a 1024x768 screen with room for
// a title bar and a panel, however many sites are listed.
TEST_F(CAppSettingDlgTest, FitsASmallScreen) {
  // Twenty stored sites fill the site list, so a dialog whose height grew with the list would fail
  // the checks below.
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(AutoInputSites::Add("https://site" + std::to_string(i) + ".example.jp"));
  AppSettingLogic logic = Logic();
  CAppSettingDlg dialog(&logic);
  dialog.show();
  // 768 - 100 leaves 100 px of the screen height for a title bar and a panel.
  EXPECT_LE(dialog.frameGeometry().height(), 768 - 100);
  EXPECT_LE(dialog.frameGeometry().width(), 1024);
  // The OK button must still be visible at that size, not pushed out of view.
  EXPECT_TRUE(dialog.findChild<QAbstractButton*>("button1")->isVisible());
}

// In a Wayland session the palette works by drag and drop whatever is
// stored: the dialog shows that method, says why, and OK neither stores it
// nor restarts, so that an X11 session later finds the user's own choice.
TEST_F(CAppSettingDlgTest, WhereOnlyDragAndDropWorksItIsShownAsTheMethodInUse) {
  main_.Setting6 = 0;  // click and click chosen
  // The last argument marks click and click as unusable, the case the comment above describes for
  // a Wayland session.
  AppSettingLogic logic(
      &main_, &data_, [](bool) { return Registration{}; }, /*click_and_click_usable=*/false);
  CAppSettingDlg dialog(&logic);
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("radio1020")->isChecked());
  EXPECT_FALSE(dialog.findChild<QRadioButton*>("radio1021")->isEnabled());
  const auto* why = dialog.findChild<QLabel*>("clipboardMethodNote");
  ASSERT_NE(why, nullptr);
  EXPECT_TRUE(why->text().contains(QString::fromUtf8("Wayland"))) << why->text().toStdString();
  Click(dialog, "button1");
  // Setting6 stays 0 and no restart is flagged, although the dialog showed drag and drop.
  EXPECT_EQ(main_.Setting6, 0);
  EXPECT_EQ(main_.RestartNeeded, 0);

  // Where the pointer can be watched, the stored method shows with no note.
  AppSettingLogic x11 = Logic();
  CAppSettingDlg usual(&x11);
  EXPECT_TRUE(usual.findChild<QRadioButton*>("radio1021")->isChecked());
  EXPECT_EQ(usual.findChild<QLabel*>("clipboardMethodNote"), nullptr);
}

// The section shows each browser's row as given, and says when none is found.
TEST(BrowserLinkSectionTest, ShowsEveryBrowsersRowOrThatThereIsNone) {
  // One browser row of four texts; each must appear as a label, alongside the column headings.
  const BrowserLinkSection section(
      {{"Chromium", "すべてのユーザーに登録済み", "未登録", "パッケージから自動で追加"}});
  QStringList shown;
  for (const QLabel* label : section.findChildren<QLabel*>()) shown << label->text();
  for (const char* text : {"ブラウザ", "クイック入力", "Chromium", "すべてのユーザーに登録済み",
                           "未登録", "パッケージから自動で追加"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;

  const BrowserLinkSection none({});
  // With no browsers the section holds exactly one label, the notice.
  ASSERT_EQ(none.findChildren<QLabel*>().size(), 1);
  EXPECT_EQ(none.findChild<QLabel*>()->text(),
            QString::fromUtf8("対応するブラウザが見つかりません。"));
}

// 1975.04.09 is stored by older data but offered by no radio: OK keeps it.
TEST_F(CAppSettingDlgTest, ABirthFormatNoRadioOffersIsKeptByOk) {
  // 6 matches none of radio1009 to radio1014, so none of them is checked.
  main_.SetInputBirth = 6;
  AppSettingLogic logic = Logic();
  CAppSettingDlg dialog(&logic);
  for (int id = 1009; id <= 1014; ++id)
    EXPECT_FALSE(dialog.findChild<QRadioButton*>(QString("radio%1").arg(id))->isChecked()) << id;
  // Another setting is changed so OK really applies. SetInputBirth must still stay 6, and
  // BirthFormatChanged must stay 0.
  Click(dialog, "check1019");
  Click(dialog, "button1");
  EXPECT_EQ(main_.UserChangeInput, 1);
  EXPECT_EQ(main_.SetInputBirth, 6);
  EXPECT_EQ(main_.BirthFormatChanged, 0);
}

// The formats chosen in the dialog reach what `kakikomi fill` writes from the
// stored profile.
TEST_F(CAppSettingDlgTest, FillFormatsChangeWhatTheFillWrites) {
  main_.User[0].ZipUpper = "123";
  main_.User[0].ZipLower = "4567";
  main_.User[0].Tel1 = "03";
  main_.User[0].Tel2 = "1234";
  main_.User[0].Tel3 = "5678";
  main_.User[0].BirthYear = 77;  // 1975
  main_.User[0].BirthMonth = 4;
  main_.User[0].BirthDay = 9;
  main_.UserDataChanged = 1;
  // The page gives the engine one text input each for the postal code, the phone number and the
  // birth date, each labelled by the text before it.
  const std::string page = root_ + "/page.html";
  std::ofstream(page) << "<html><head><meta charset=\"utf-8\"></head><body><form>"
                         "<p>郵便番号<input type=\"text\" name=\"zip\"></p>"
                         "<p>電話番号<input type=\"text\" name=\"tel\"></p>"
                         "<p>生年月日<input type=\"text\" name=\"birth\"></p>"
                         "</form></body></html>";
  // Runs the command-line tool on the page with this test's home, user slot 0 and a fixed today,
  // so the output does not depend on the date.
  auto fill = [&] {
    return test_support::RunKakikomi("fill " + test_support::ShellQuote(page) + " --home " +
                                     test_support::ShellQuote(root_) +
                                     " --user 0 --today 2026-01-01");
  };
  // The restart makes the profile written above what the fill command reads.
  main_ = Restarted();
  const test_support::CommandRun plain = fill();
  ASSERT_EQ(plain.status, 0);
  // With the starting formats, the same fields give no hyphens and a slash date; for example, 123
  // and 4567 become 1234567.
  for (const char* value : {"\"1234567\"", "\"0312345678\"", "\"1975/04/09\""})
    EXPECT_NE(plain.out.find(value), std::string::npos) << value << "\n" << plain.out;

  AppSettingLogic logic = Logic();
  CAppSettingDlg dialog(&logic);
  // radio1006 and radio1008 turn on hyphens for the postal code and the phone number, radio1014
  // picks the date with year, month and day marks, and button1 (OK) applies them.
  for (const char* name : {"radio1006", "radio1008", "radio1014", "button1"}) Click(dialog, name);
  main_ = Restarted();
  const test_support::CommandRun hyphens = fill();
  ASSERT_EQ(hyphens.status, 0);
  // The same profile now gives 123-4567, 03-1234-5678 and 1975年4月9日.
  for (const char* value : {"\"123-4567\"", "\"03-1234-5678\"", "\"1975年4月9日\""})
    EXPECT_NE(hyphens.out.find(value), std::string::npos) << value << "\n" << hyphens.out;
}

}  // namespace
}  // namespace kakikomi::app
