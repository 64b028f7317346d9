// The profile dialogs on the offscreen platform: what the user types lands in
// CMainData, and through the main dialog's menu in the stored files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/main/hakobune_dlg.h"
#include "app/main/pop_up_menu_dlg.h"
#include "app/main/tests/main_test_home.h"
#include "app/main/tests/modal_helper.h"
#include "app/main/tests/recording_browser.h"
#include "app/main/user_add_dlg.h"
#include "app/main/user_list_dlg.h"
#include "tests/support/run_kakikomi.h"

namespace kakikomi::app {
namespace {

using testing::MainTestHome;
using testing::RecordingBrowser;
using testing::WhenModal;

// Gives a QString from UTF-8 text, so the Japanese literals in this file keep their characters.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// What an input method hands over when the user confirms a conversion.
void Commit(QWidget* box, const QString& text) {
  // Sending the commit string straight to the box enters the text the way a confirmed conversion
  // would, without any key events.
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

// An ASSERT inside a void helper only leaves the helper, so the calling test goes on after a
// missing button has already been reported as a failure.
void Click(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QPushButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

// Fills every required item of a new profile, typing the Japanese through
// the input method.
void FillRequired(CUserAddDlg& add, const char* family_name) {
  // The box indices follow the dialog's text boxes: the kana goes in boxes 2 and 3, the mail
  // address in 7 and 8, the postal code in 10 and 11, and the home phone in 16 to 18.
  const struct {
    int box;
    const char* text;
  } texts[] = {{0, family_name}, {1, "一郎"},        {2, "さとう"}, {3, "いちろう"}, {6, "いち"},
               {7, "ichiro"},    {8, "example.com"}, {10, "150"},   {11, "0002"},    {12, "渋谷区"},
               {13, "渋谷"},     {14, "2-2"},        {16, "03"},    {17, "9876"},    {18, "5432"}};
  for (const auto& t : texts) {
    QLineEdit* box = add.TextBox(t.box);
    // Commit adds to whatever the box already holds, so each box is cleared first to get exactly
    // the listed text.
    box->clear();
    Commit(box, Q(t.text));
  }
  // These are combo-box indices, not values. Elsewhere in this file, index 92 of the birth-year
  // box shows 1990.
  add.ChoiceBox(kChoiceSex)->setCurrentIndex(1);
  add.ChoiceBox(kChoiceBirthYear)->setCurrentIndex(92);
  add.ChoiceBox(kChoiceBirthMonth)->setCurrentIndex(5);
  add.ChoiceBox(kChoiceBirthDay)->setCurrentIndex(20);
  add.ChoiceBox(kChoiceToDouHuKen)->setCurrentIndex(13);
}

// Counts the beeps on top of what RecordingHost already keeps, the messages and questions, so a
// test can tell a silent refusal from one that beeps.
class BeepingHost : public data_testing::RecordingHost {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

class UserDialogsTest : public MainTestHome {
 protected:
  // Adds complete profiles in memory through the dialog, one per name, each
  // with its city.
  void Profiles(const std::vector<const char*>& names, const std::vector<const char*>& cities) {
    for (size_t slot = 0; slot < names.size(); ++slot) {
      CUserAddDlg add(&main_, &data_, false, 0);
      FillRequired(add, names[slot]);
      // The city is set after FillRequired, so each profile gets its own city while every other
      // field is the same.
      add.TextBox(12)->setText(Q(cities[slot]));
      add.accept();
    }
  }
  // The stored profile of `slot` (-1: the selected one) as `kakikomi show`
  // reads it; null when it cannot.
  nlohmann::json Show(int slot) {
    // The command-line tool reads the stored files, so this checks what was written to disk and
    // not what is in memory. A non-zero exit status gives a null JSON value.
    std::string args = "show --home " + test_support::ShellQuote(root_);
    if (slot >= 0) args += " --user " + std::to_string(slot);
    const auto run = test_support::RunKakikomi(args);
    if (run.status != 0) return nullptr;
    return nlohmann::json::parse(run.out);
  }

  BeepingHost beeping_;
  // Declared after beeping_, so the host is already built when it is installed and is removed
  // before beeping_ is destroyed.
  ScopedHost scoped_beeping_{&beeping_};
};

TEST_F(UserDialogsTest, OkNamesTheFirstMissingItemAndStoresOnlyACompleteProfile) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  EXPECT_EQ(add.windowTitle(), Q("新しいユーザーの追加"));
  add.show();
  // Pressing OK on an empty form names only the first missing item, beeps once, keeps the dialog
  // open and adds no profile.
  Click(&add, "button1");
  EXPECT_EQ(beeping_.messages, std::vector<std::string>{"”お名前(漢字)” を入力してください"});
  EXPECT_EQ(beeping_.beeps, 1);
  EXPECT_TRUE(add.isVisible());
  EXPECT_EQ(main_.UserNumber, -1);

  FillRequired(add, "佐藤");
  // A fax number with only its first part filled counts as missing, and clearing that part again
  // lets the fax be left out.
  Commit(add.TextBox(19), Q("03"));  // a fax number by halves
  Click(&add, "button1");
  EXPECT_EQ(beeping_.messages.back(), "”FAX番号” を入力してください");
  add.TextBox(19)->clear();
  // The box already holds 佐藤, and the commit adds " 佐 藤" with its spaces removed, so the family
  // name becomes 佐藤佐藤, as checked below.
  Commit(add.TextBox(0), Q(" 佐 藤"));  // typed with spaces in it
  Click(&add, "button1");
  EXPECT_EQ(add.result(), QDialog::Accepted);
  EXPECT_EQ(main_.UserNumber, 0);
  EXPECT_EQ(main_.UserDataChanged, 1);
  EXPECT_EQ(main_.User[0].SeiKanji, Sjis("佐藤佐藤"));
  EXPECT_EQ(main_.User[0].BirthYear, 92);
  // No mobile address was given, so no domain is chosen.
  EXPECT_EQ(main_.User[0].MobileDomain, -1);
  // The full name is the family name, a full-width space and the given name.
  EXPECT_EQ(main_.Private[0].NameKanji, Sjis("佐藤佐藤　一郎"));
  EXPECT_EQ(main_.Private[0].ZipHyphen, "150-0002");
}

// The domain list of a form gets the domain the user typed, not the first
// carrier's.
TEST_F(UserDialogsTest, AMobileAddressEnteredInTheDialogFillsItsOwnDomain) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  FillRequired(add, "佐藤");
  Commit(add.TextBox(9), Q("hana"));
  Commit(add.TextBox(27), Q("ezweb.ne.jp"));
  add.accept();
  ASSERT_EQ(main_.UserNumber, 0);
  // Writes the profile to disk, because the fill run below reads the stored files and not main_.
  ASSERT_TRUE(CRegWrite::SetRegData(&main_, &data_));

  const std::string page = root_ + "/mobile.html";
  std::ofstream(page)
      << "<html><head><meta charset=\"utf-8\"></head><body><form>"
         "携帯メール <input type=\"text\" name=\"k_account\">@<select name=\"k_domain\">"
         "<option>選択してください</option><option>docomo.ne.jp</option>"
         "<option>ezweb.ne.jp</option><option>softbank.ne.jp</option>"
         "</select></form></body></html>";
  const auto run = test_support::RunKakikomi("fill " + test_support::ShellQuote(page) + " --home " +
                                             test_support::ShellQuote(root_));
  ASSERT_EQ(run.status, 0) << run.out;
  std::map<std::string, nlohmann::json> filled;
  for (const nlohmann::json& control : nlohmann::json::parse(run.out))
    filled[control["name"]] = control;
  EXPECT_EQ(filled["k_account"]["value"], "hana");
  // The option is chosen by the domain text typed in box 27, so ezweb.ne.jp is picked over the
  // first carrier in the list.
  EXPECT_EQ(filled["k_domain"]["option_text"], "ezweb.ne.jp");
}

TEST_F(UserDialogsTest, InputMethodTextReachesEveryBoxWithinItsLimit) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  add.show();
  for (int i = 0; i < kProfileTextCount; ++i) {
    QLineEdit* box = add.TextBox(i);
    EXPECT_TRUE(box->testAttribute(Qt::WA_InputMethodEnabled)) << i;
    box->clear();
    // Digit-only boxes turn full-width digits into half-width ones. Every other box keeps the
    // committed character at its end.
    if (TakesDigitsOnly(i)) {
      Commit(box, Q("０３"));
      EXPECT_EQ(box->text(), "03") << i;
    } else {
      Commit(box, Q("山"));
      EXPECT_EQ(box->text().right(1), Q("山")) << i;
    }
  }
  // Thirty bytes take fifteen kanji; a half-width kana still fits after 29.
  QLineEdit* family = add.TextBox(0);
  family->clear();
  // The limit is 30 bytes of Shift JIS, and a kanji takes two, so only 15 of the 20 kanji are
  // kept.
  Commit(family, Q("山田山田山田山田山田山田山田山田山田山田"));
  EXPECT_EQ(family->text(), Q("山田山田山田山田山田山田山田山"));
  family->setText(QString(29, 'a'));
  // 29 bytes plus 山 (two bytes) would be 31, so the whole commit is refused, and the ｱ that would
  // have fitted goes with it.
  Commit(family, Q("山ｱ"));
  EXPECT_EQ(family->text(), QString(29, 'a'));
  // A half-width kana takes one byte, so 29 + 1 = 30 fits exactly.
  Commit(family, Q("ｱ"));
  EXPECT_EQ(family->text(), QString(29, 'a') + Q("ｱ"));
  // Five digits at most, anything else refused.
  QLineEdit* tel = add.TextBox(16);
  tel->clear();
  // The dashes are refused and the digits stop at five, so 03-12345678 leaves 03123.
  QTest::keyClicks(tel, "03-12345678");
  EXPECT_EQ(tel->text(), "03123");
}

// 𠮷田 must not become "?田": the dialog names the character as it is typed
// and OK stores nothing until it is replaced.
TEST_F(UserDialogsTest, CharactersCp932LacksAreNamedAsTypedAndNeverStored) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  add.show();
  FillRequired(add, "𠮷田");
  auto* warning = add.findChild<QLabel*>("unstorableWarning");
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->isVisible());
  EXPECT_TRUE(
      warning->text().startsWith(Q("”お名前(漢字)” の「𠮷」(U+20BB7) は保存できない文字です。")))
      << warning->text().toStdString();
  // OK shows the same text as the warning label and stores nothing.
  Click(&add, "button1");
  ASSERT_EQ(beeping_.messages.size(), 1u);
  EXPECT_EQ(beeping_.messages[0], warning->text().toStdString());
  EXPECT_TRUE(add.isVisible());
  EXPECT_EQ(main_.UserNumber, -1);

  add.TextBox(0)->clear();
  Commit(add.TextBox(0), Q("吉田"));
  // The warning hides as soon as no box holds a character that can't be stored.
  EXPECT_FALSE(warning->isVisible());
  Commit(add.TextBox(15), Q("ハイツ🌸"));  // a later box, and an emoji
  EXPECT_TRUE(warning->text().startsWith(Q("”(住所)建物名など” の「🌸」")));
  // The building box may be left empty, so clearing it is enough for OK to go through.
  add.TextBox(15)->clear();
  Click(&add, "button1");
  EXPECT_EQ(add.result(), QDialog::Accepted);
  EXPECT_EQ(SjisToUtf8(main_.User[0].SeiKanji), "吉田");
}

// A mail address typed whole, a postal code or phone number pasted whole:
// each part lands in its own box.
TEST_F(UserDialogsTest, WholeValuesGoIntoTheirBoxes) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  add.show();
  // This pastes from the clipboard into an empty box, the same path as a user pasting.
  const auto paste = [&add](int box, const char* text) {
    QGuiApplication::clipboard()->setText(Q(text));
    add.TextBox(box)->clear();
    add.TextBox(box)->paste();
  };
  const auto texts = [&add](std::initializer_list<int> boxes) {
    std::vector<std::string> out;
    for (int box : boxes) out.push_back(add.TextBox(box)->text().toStdString());
    return out;
  };
  using Texts = std::vector<std::string>;
  Commit(add.TextBox(7), Q("taro@example.com"));
  EXPECT_EQ(texts({7, 8}), (Texts{"taro", "example.com"}));
  // Typed key by key: at the "@" the domain box takes the typing.
  add.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&add));
  add.TextBox(7)->clear();
  add.TextBox(8)->clear();
  add.TextBox(7)->setFocus();
  QTest::keyClicks(add.TextBox(7), "jiro@");
  ASSERT_TRUE(QTest::qWaitFor([&add] { return add.TextBox(8)->hasFocus(); }, 1000));
  // The text is typed into whichever widget has focus, which shows that the jump to the domain box
  // really happened.
  QTest::keyClicks(QApplication::focusWidget(), "example.org");
  EXPECT_EQ(texts({7, 8}), (Texts{"jiro", "example.org"}));
  // A full-width ＠ is split as well, and pasting into the domain box fills the account box too.
  paste(27, "hana＠docomo.ne.jp");  // the whole mobile address into its domain box
  EXPECT_EQ(texts({9, 27}), (Texts{"hana", "docomo.ne.jp"}));
  paste(10, "160-0023");
  EXPECT_EQ(texts({10, 11}), (Texts{"160", "0023"}));
  paste(10, "〒１００００１３");
  EXPECT_EQ(texts({10, 11}), (Texts{"100", "0013"}));
  paste(22, "090-1111-2222");
  EXPECT_EQ(texts({22, 23, 24}), (Texts{"090", "1111", "2222"}));
  // Pasting into the middle box of the FAX group still fills the whole group, starting from its
  // first box.
  paste(20, "03-9876-5432");  // into a later box of the number
  EXPECT_EQ(texts({19, 20, 21}), (Texts{"03", "9876", "5432"}));
  // SplitWholeCode gives nullopt for an unbroken ten-digit number, so the paste is treated as
  // plain digits and stops at five in the first box.
  paste(16, "0312345678");  // no telling where the area code ends: as before
  EXPECT_EQ(texts({16, 17, 18}), (Texts{"03123", "", ""}));
}

TEST_F(UserDialogsTest, OkChecksTheValuesAndKeepsThePasswordWhole) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  add.show();
  FillRequired(add, "佐藤");
  // Combo index 2 for the month and 31 for the day make a date that doesn't exist, which the date
  // rule reports.
  add.ChoiceBox(kChoiceBirthMonth)->setCurrentIndex(2);
  add.ChoiceBox(kChoiceBirthDay)->setCurrentIndex(31);
  Click(&add, "button1");
  EXPECT_EQ(beeping_.messages.back(), "”生年月日” に実在する日付を入力してください");
  add.ChoiceBox(kChoiceBirthDay)->setCurrentIndex(28);
  // Home phone "0" + 9876 + 5432 gives only 9 digits, so the phone rule fails and no profile is
  // added.
  add.TextBox(16)->setText("0");
  Click(&add, "button1");
  EXPECT_EQ(beeping_.messages.back(),
            "”電話番号(自宅)” は0で始まる10桁か11桁の数字で入力してください");
  EXPECT_EQ(main_.UserNumber, -1);
  add.TextBox(16)->setText("03");
  // The password keeps its leading half-width space and its trailing full-width space, unlike the
  // name boxes, which drop spaces.
  add.TextBox(26)->setText(Q(" open sesame　"));
  Click(&add, "button1");
  ASSERT_EQ(add.result(), QDialog::Accepted);
  EXPECT_EQ(SjisToUtf8(main_.User[0].LoginPassword), " open sesame　");
}

TEST_F(UserDialogsTest, KanaTypedShowsItsRomajiAtOnce) {
  Load();
  CUserAddDlg add(&main_, &data_, false, 0);
  // Each kana commit adds to the box, and the romaji box is updated from the whole kana at once:
  // しょ gives SYO, and しょうた gives SYOUTA.
  Commit(add.TextBox(2), Q("しょ"));
  EXPECT_EQ(add.TextBox(4)->text(), "SYO");
  Commit(add.TextBox(2), Q("うた"));
  EXPECT_EQ(add.TextBox(4)->text(), "SYOUTA");
  add.TextBox(5)->setText("TYPED");
  // Romaji typed by hand is replaced when its kana box changes, and the other romaji box stays as
  // it was.
  Commit(add.TextBox(3), Q("はな"));
  EXPECT_EQ(add.TextBox(5)->text(), "HANA");
  EXPECT_EQ(add.TextBox(4)->text(), "SYOUTA");
}

TEST_F(UserDialogsTest, EditModeShowsTheSlotAndCancelChangesNothing) {
  Load();
  Profiles({"佐藤", "鈴木"}, {"渋谷区", "港区"});
  main_.UserDataChanged = 0;
  const UserProfile before = main_.User[1];
  CUserAddDlg edit(&main_, &data_, true, 1);
  EXPECT_EQ(edit.windowTitle(), Q("ユーザーの編集"));
  EXPECT_EQ(edit.TextBox(0)->text(), Q("鈴木"));
  // FillRequired gives every profile the kana さとう, so the second profile also shows SATOU.
  EXPECT_EQ(edit.TextBox(4)->text(), "SATOU");
  EXPECT_EQ(edit.ChoiceBox(kChoiceBirthYear)->currentText(), "1990");
  EXPECT_EQ(edit.ChoiceBox(kChoiceToDouHuKen)->currentText(), Q("東京都"));
  edit.TextBox(0)->setText(Q("田中"));
  // Edits made in the boxes reach main_ only on OK, so rejecting leaves the profile, the selection
  // and the change flag unchanged.
  edit.reject();
  EXPECT_EQ(main_.User[1].SeiKanji, before.SeiKanji);
  EXPECT_EQ(main_.UserNumber, 1);
  EXPECT_EQ(main_.UserDataChanged, 0);
}

TEST_F(UserDialogsTest, TheAddressChooserOffersEachAddressOnceAndCopiesTheChosenOne) {
  Load();
  {
    CUserAddDlg first(&main_, &data_, false, 0);
    // With no other profile there is no address to offer, so the link stays hidden.
    EXPECT_TRUE(first.findChild<QLabel*>("static1144")->isHidden());  // nothing to offer yet
  }
  Profiles({"佐藤", "鈴木", "高橋"}, {"渋谷区", "港区", "渋谷区"});
  main_.User[1].Building = Sjis("桜ビル");
  // This rereads slot 1's private data, so the building set in User[1] shows up in the address the
  // chooser offers.
  CRegRead::GetPrivateData(&main_, 1, &data_);
  CUserAddDlg add(&main_, &data_, false, 0);
  add.show();
  auto* link = add.findChild<QLabel*>("static1144");
  EXPECT_FALSE(link->isHidden());

  int offers = 0;
  WhenModal<CPopUpMenuDlg>([&](CPopUpMenuDlg& popup) {
    // n counts the addresses plus two buttons, the gap and Cancel. The two profiles in 渋谷区 share
    // one address, so three profiles give two offers.
    offers = popup.n - 2;
    EXPECT_EQ(popup.Button(0)->text(), Q("〒150-0002　東京都渋谷区渋谷2-2　"));
    // With two addresses, button 2 is the hidden gap and button 3 is Cancel.
    EXPECT_TRUE(popup.Button(2)->isHidden());
    EXPECT_EQ(popup.Button(3)->text(), Q("キャンセル"));
    EXPECT_EQ(popup.pos(), add.frameGeometry().topLeft() + QPoint(4, 77));
    popup.Button(1)->click();
  });
  emit link->linkActivated("#");
  EXPECT_EQ(offers, 2);
  // Choosing the second address copies its city, building, postal code and prefecture, but leaves
  // the name boxes empty.
  EXPECT_EQ(add.TextBox(12)->text(), Q("港区"));
  EXPECT_EQ(add.TextBox(15)->text(), Q("桜ビル"));
  EXPECT_EQ(add.TextBox(10)->text(), "150");
  EXPECT_EQ(add.ChoiceBox(kChoiceToDouHuKen)->currentText(), Q("東京都"));
  EXPECT_TRUE(add.TextBox(0)->text().isEmpty());

  // Escape and "キャンセル" leave the boxes as they are.
  add.TextBox(12)->setText(Q("新宿区"));
  // Each WhenModal handles the next modal dialog that opens, so a handler is set before each link
  // activation.
  WhenModal<CPopUpMenuDlg>([](CPopUpMenuDlg& popup) { QTest::keyClick(&popup, Qt::Key_Escape); });
  emit link->linkActivated("#");
  WhenModal<CPopUpMenuDlg>([](CPopUpMenuDlg& popup) { popup.Button(3)->click(); });
  emit link->linkActivated("#");
  EXPECT_EQ(add.TextBox(12)->text(), Q("新宿区"));
}

TEST_F(UserDialogsTest, PopupShowsItsAddressesAGapAndCancel) {
  struct Case {
    int addresses;
    int cancel;  // the button that reads "キャンセル"
  } cases[] = {{1, 2}, {10, 11}};
  for (const Case& c : cases) {
    CPopUpMenuDlg popup;
    for (int i = 0; i < c.addresses; ++i) popup.labels[i] = QString("address %1").arg(i);
    // For n addresses, Cancel is button n + 1 and button n is the hidden gap. With ten addresses,
    // Cancel is button 11.
    popup.n = static_cast<int8_t>(c.addresses + 2);
    popup.x = 40;
    popup.y = 50;
    popup.show();
    for (int i = 0; i < CPopUpMenuDlg::kButtons; ++i) {
      EXPECT_EQ(popup.Button(i)->isVisible(), i < c.addresses || i == c.cancel) << i;
      if (i < c.addresses) {
        EXPECT_EQ(popup.Button(i)->text(), QString("address %1").arg(i));
      }
    }
    EXPECT_EQ(popup.Button(c.cancel)->text(), Q("キャンセル"));
    EXPECT_EQ(popup.pos(), QPoint(40, 50));
    popup.Button(c.addresses - 1)->click();
    EXPECT_EQ(popup.chosen, c.addresses - 1);
    EXPECT_EQ(popup.result(), QDialog::Accepted);
  }
  CPopUpMenuDlg popup;
  popup.n = 3;
  popup.show();
  QTest::keyClick(&popup, Qt::Key_Escape);
  // Escape closes the popup without a choice, so chosen stays -1.
  EXPECT_EQ(popup.chosen, -1);
}

TEST_F(UserDialogsTest, TheBackupButtonOnlyOnAFirstStart) {
  Load();
  {
    CUserAddDlg add(&main_, &data_, false, 0);
    // The backup button is only shown on a first start.
    EXPECT_TRUE(add.findChild<QPushButton*>("button1164")->isHidden());
  }
  main_.FirstRun = 1;
  CUserAddDlg add(&main_, &data_, false, 0);
  add.show();
  Click(&add, "button1164");
  // The backup button closes the add dialog as rejected and clears FirstRun, so it can't be
  // offered again.
  EXPECT_EQ(add.result(), QDialog::Rejected);
  EXPECT_EQ(main_.FirstRun, 0);
  EXPECT_EQ(main_.UserNumber, -1);
}

TEST_F(UserDialogsTest, TheListRefusesAnEleventhProfileAndWarnsWithoutASelection) {
  Load();
  // Ten profiles fill every slot the list allows.
  Profiles({"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"},
           std::vector<const char*>(10, "港区"));
  CUserListDlg list(&main_, &data_);
  list.show();
  ASSERT_EQ(list.List()->topLevelItemCount(), 10);
  EXPECT_EQ(list.List()->topLevelItem(9)->text(0), Q("十　一郎"));
  EXPECT_EQ(list.List()->topLevelItem(9)->text(1), "ichiro@example.com");

  bool opened = false;
  // This timer only finds a modal dialog if the add button opened one. Processing events
  // afterwards lets the timer run.
  QTimer::singleShot(0, [&] {
    if (auto* modal = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      modal->reject();
    }
  });
  Click(&list, "button1169");
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_EQ(beeping_.messages, std::vector<std::string>{kTooManyUsers});

  list.List()->clearSelection();
  beeping_.beeps = 0;
  // With nothing selected, each of the four buttons only beeps: no question is asked and the
  // selection stays on the last profile added.
  for (const char* button : {"button1170", "button1171", "button1172", "button1173"})
    Click(&list, button);
  EXPECT_EQ(beeping_.beeps, 4);
  EXPECT_TRUE(beeping_.questions.empty());
  EXPECT_EQ(main_.UserNumber, 9);
}

// Added, edited and moved through the menu: the main dialog shows the new
// order and the stored files hold it.
TEST_F(UserDialogsTest, ProfilesChangedFromTheMenuAreShownAndStored) {
  StoreProfiles({"山田"});
  RecordingBrowser browser;
  CHakobuneDlg dialog(&main_, &data_, &browser);
  ASSERT_TRUE(dialog.Initialize());
  dialog.show();

  bool done = false;
  WhenModal<CUserListDlg>([&](CUserListDlg& list) {
    // The add handler is set inside the list handler, so it waits for the add dialog that the list
    // opens and not the list itself.
    WhenModal<CUserAddDlg>([](CUserAddDlg& add) {
      FillRequired(add, "佐藤");
      Click(&add, "button1");
    });
    Click(&list, "button1169");
    ASSERT_EQ(list.List()->topLevelItemCount(), 2);
    // Row 1 is the newly added 佐藤, which the edit and the move below act on.
    list.List()->setCurrentItem(list.List()->topLevelItem(1));
    WhenModal<CUserAddDlg>([](CUserAddDlg& edit) {
      Commit(edit.TextBox(15), Q("桜ビル"));
      edit.TextBox(6)->setText(Q("イチ"));
      Click(&edit, "button1");
    });
    Click(&list, "button1170");
    // Editing keeps the same row selected.
    EXPECT_EQ(list.List()->currentItem(), list.List()->topLevelItem(1));
    Click(&list, "button1172");
    EXPECT_EQ(list.List()->topLevelItem(0)->text(0), Q("佐藤　一郎"));
    Click(&list, "button1");
    done = true;
  });
  dialog.MenuAction(kMenuUsers)->trigger();
  ASSERT_TRUE(done);
  EXPECT_TRUE(dialog.isVisible());
  auto* names = dialog.findChild<QComboBox*>("list1000");
  ASSERT_EQ(names->count(), 2);
  EXPECT_EQ(names->itemText(0), Q("佐藤　一郎"));
  // The combo box follows the person selected before the move, 山田, who now sits at index 1.
  EXPECT_EQ(names->currentIndex(), 1);  // still the same person
  EXPECT_EQ(dialog.windowTitle(), Q("[AUTO] 山田 花子"));

  // Stored as soon as the list closed, for quick input to read.
  const nlohmann::json first = Show(0), second = Show(1);
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(first["NameKanji"], "佐藤　一郎");
  EXPECT_EQ(first["NickName"], "イチ");
  EXPECT_EQ(first["Building"], "桜ビル");
  EXPECT_EQ(first["SeiRomaji"], "SATOU");
  ASSERT_FALSE(second.is_null());
  EXPECT_EQ(second["NameKanji"], "山田　花子");
  EXPECT_EQ(Show(-1)["NameKanji"], "山田　花子");  // the selection was stored with the person
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(2)));
  // Ends the dialog the way the program does, so the test leaves nothing running.
  dialog.ExitRoutine();
}

// Deleting every profile, then declining to add one, ends the program; the
// profiles do not come back at the next start.
TEST_F(UserDialogsTest, DeletingEveryProfileFromTheMenuSticks) {
  StoreProfiles({"山田", "佐藤"});
  RecordingBrowser browser;
  CHakobuneDlg dialog(&main_, &data_, &browser);
  int adds = 0;
  // The add dialog is replaced with one that declines, so the program has nothing left to show.
  dialog.SetAddUserDialog([&] {
    ++adds;
    return false;
  });
  ASSERT_TRUE(dialog.Initialize());
  dialog.show();

  WhenModal<CUserListDlg>([](CUserListDlg& list) {
    // Row 1 is deleted before row 0, so the second index still points at a row.
    for (int row : {1, 0}) {
      list.List()->setCurrentItem(list.List()->topLevelItem(row));
      Click(&list, "button1171");
    }
    EXPECT_EQ(list.List()->topLevelItemCount(), 0);
    Click(&list, "button1");
  });
  bool asked = false;
  // This declines the offer to add a profile, after which the dialog ends with result 1.
  WhenModal<QMessageBox>([&](QMessageBox& box) {
    asked = box.text() == Q(kAddUserQuestion);
    box.button(QMessageBox::Cancel)->click();
  });
  dialog.MenuAction(kMenuUsers)->trigger();
  EXPECT_EQ(beeping_.questions,
            (std::vector<std::string>{"ユーザー [ 佐藤　花子 ] を削除しますか。",
                                      "ユーザー [ 山田　花子 ] を削除しますか。"}));
  EXPECT_EQ(beeping_.messages, std::vector<std::string>{kAllUsersDeleted});
  EXPECT_EQ(adds, 1);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(0)));
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(1)));
  // No profile is stored, so the command-line tool fails and Show gives null.
  EXPECT_TRUE(Show(-1).is_null());
}

// The session ends while the first start's add dialog is open: the dialog
// goes, nothing more is asked and the program ends.
TEST_F(UserDialogsTest, ASessionEndingDuringTheFirstProfileEndsWithoutAsking) {
  RecordingBrowser browser;
  CHakobuneDlg dialog(&main_, &data_, &browser);
  dialog.SetAddUserDialog([&] {
    CUserAddDlg add(&main_, &data_, false, 0);
    return add.exec() == QDialog::Accepted;
  });
  bool open = false;
  WhenModal<CUserAddDlg>([&](CUserAddDlg& add) {
    open = true;
    FillRequired(add, "佐藤");  // typed, but not stored
    // The session ends while the add dialog is still modal. The dialog closes unaccepted and
    // nothing typed is stored.
    dialog.EndSession();
  });
  // Initialize reports failure, and no modal window is left open afterwards.
  EXPECT_FALSE(dialog.Initialize());
  EXPECT_TRUE(open);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(main_.UserNumber, -1);
  EXPECT_FALSE(std::filesystem::exists(ProfileFile(0)));
}

}  // namespace
}  // namespace kakikomi::app
