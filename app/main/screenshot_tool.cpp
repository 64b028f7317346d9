// hakobune_screenshots OUTDIR [NAME...]: renders every window and every
// question of the programs - the main dialog with its menus, the palette,
// the editor, the profile dialogs, the settings, the backup's file dialogs
// and messages, the quick-input dialog - into OUTDIR/NAME.png on a real
// display (Xvfb), with Qt's texts in Japanese as the programs show them.
// Names given on the command line take only those shots. A window is added
// with one entry in Shots().
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include "app/clipboard/clip_board_dlg.h"
#include "app/clipboard/standard_text_dlg.h"
#include "app/clipboard/tag_window.h"
#include "app/main/app_setting_dlg.h"
#include "app/main/browser_side.h"
#include "app/main/hakobune_dlg.h"
#include "app/main/help.h"
#include "app/main/japanese_qt_texts.h"
#include "app/main/pop_up_menu_dlg.h"
#include "app/main/qt_host.h"
#include "app/main/show_request.h"
#include "app/main/uninstall_cleanup.h"
#include "app/main/user_add_dlg.h"
#include "app/main/user_list_dlg.h"
#include "app/main/warning.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/auto_input_sites.h"
#include "engine/data/correction_store.h"
#include "engine/data/profile_json.h"
#include "engine/data/reg_read.h"
#include "engine/data/reg_write.h"
#include "engine/data/storage_paths.h"
#include "quick/hayate_dlg.h"

namespace {

using namespace kakikomi;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The pictures need no browser.
class NoBrowser : public app::BrowserSide {
 public:
  void SetAutoInputHook(QObject*, int) override {}
  void UnSetAutoInputHook() override {}
  HandFill FillActiveTab(std::unique_ptr<CData>) override { return {}; }
  void FillTab(BrowserTab, std::unique_ptr<CData>, PageFilter) override {}
  void Close() override {}
};

void StoreExampleProfiles() {
  CData data;
  CFormInputEng::ReadData(&data);
  CMainData stored;
  stored.DataPath = DataFolder();
  const char* names[][2] = {{"山田", "花子"}, {"佐藤", "太郎"}, {"鈴木", "一郎"}};
  for (int i = 0; i < 3; ++i) {
    stored.User[i].SeiKanji = Sjis(names[i][0]);
    stored.User[i].MeiKanji = Sjis(names[i][1]);
  }
  // The first one is the example profile in full, for the palette's page 0.
  std::ifstream example(HAKOBUNE_SOURCE_DIR "/examples/profile.json");
  std::stringstream json;
  json << example.rdbuf();
  CMainData loaded;
  std::string error;
  if (ReadProfileJson(json.str(), &loaded, &error)) stored.User[0] = loaded.User[0];
  stored.User[0].Building = Sjis("見本ハイツ１０１号室");
  stored.ClipBoardName[0] = Sjis("アンケート");
  const char* texts[] = {"いつも楽しく拝見しています。", "毎月の発売日を楽しみにしています。",
                         "特になし", "友人の紹介で知りました。これからも応援しています！"};
  for (int i = 0; i < 4; ++i) stored.ClipBoardText[0][i] = Sjis(texts[i]);
  stored.ClipBoardChanged = 1;
  stored.UserNumber = 2;
  stored.DlgHide = 1;
  stored.UserDataChanged = 1;
  CRegWrite::SetRegData(&stored, &data);
  CRegWrite::SetAppVer("251");
  // Pages where fills were corrected, for the settings dialog's list.
  CorrectionStore::Remember(
      "https://campaign.example.jp/entry/form.php",
      {{{"kana_sei", 0, -1}, false, {"SeiKana", "katakana"}}, {{"fax", 0, -1}, true, {}}});
  CorrectionStore::Remember("https://present.example.com/apply",
                            {{{"zip", 0, -1}, false, {"ZipUpper+ZipLower", "plain"}}});
  for (const char* site :
       {"https://www.example.jp", "https://campaign.example.com", "http://127.0.0.1:8080"})
    AutoInputSites::Add(site);
}

// A fictional person with every item filled, so that no box shows empty.
void CompleteExampleProfiles(CMainData* main, CData* data) {
  const char* texts[kProfileTextCount] = {
      "山田",   "花子",       "やまだ", "はなこ", "YAMADA",   "HANAKO",    "はなちゃん",
      "hanako", "example.jp", "hana.m", "100",    "0001",     "千代田区",  "千代田",
      "1-1",    "桜ビル301",  "03",     "1234",   "5678",     "03",        "1234",
      "5679",   "090",        "1111",   "2222",   "hanako90", "pass-word", "example.ne.jp"};
  const char* cities[] = {"千代田区", "港区", "千代田区"};
  for (int slot = 0; slot <= main->UserNumber; ++slot) {
    UserProfile& user = main->User[slot];
    for (int i = 2; i < kProfileTextCount; ++i) user.*kProfileTexts[i].member = Sjis(texts[i]);
    user.ShiKuGun = Sjis(cities[slot % 3]);
    user.MobileDomain = 1;
    user.Sex = 2;
    user.BirthYear = 92;
    user.BirthMonth = 4;
    user.BirthDay = 9;
    user.Marriage = 2;
    user.BloodType = 1;
    user.Job = 2;
    user.Industry = 10;
    user.JobType = 11;
    user.ToDouHuKen = 13;
    user.DaytimeContact = 1;
    CRegRead::GetPrivateData(main, static_cast<int8_t>(slot), data);
  }
}

// What the shots share: the records, the main dialog over them, and the
// windows a shot made, which go when the shot is taken.
struct Scene {
  CMainData* main = nullptr;
  CData* data = nullptr;
  app::CHakobuneDlg* dialog = nullptr;
  QPoint* pointer = nullptr;
  std::string work;  // a folder for files the shots need
  std::vector<std::unique_ptr<QWidget>> made;

  template <class Window>
  Window* Own(Window* window) {
    made.emplace_back(window);
    return window;
  }
};

// One picture, or several. `open` brings a window up and returns it (it is
// taken as it shows), or runs something that opens modal windows - a
// question, a message, a file dialog - which are taken as they come up, as
// NAME.png, NAME-2.png, ..., and then answered by `answer` (which returns
// true when it did) or closed.
struct Shot {
  std::string name;
  std::function<QWidget*(Scene&)> open;
  std::function<bool(QWidget* modal, int index)> answer = nullptr;
};

QPushButton* Button(QWidget* window, const char* name) {
  return window->findChild<QPushButton*>(name);
}

// Answers a question with the message box's button `which`.
bool Press(QWidget* modal, QMessageBox::StandardButton which) {
  auto* box = dynamic_cast<QMessageBox*>(modal);
  if (!box || !box->button(which)) return false;
  box->button(which)->click();
  return true;
}

void Type(QLineEdit* box, const char* text) {
  box->clear();
  box->insert(Q(text));
}

// Every window and question, in the order they are taken.
std::vector<Shot> Shots() {
  std::vector<Shot> shots;
  shots.push_back({"main", [](Scene& s) -> QWidget* { return s.dialog; }});
  // One picture per menu of the main dialog.
  for (int i = 0; i < 3; ++i) {
    shots.push_back({"menu" + std::to_string(i + 1), [i](Scene& s) -> QWidget* {
                       const QList<QAction*> menus = s.dialog->findChild<QMenuBar*>()->actions();
                       if (i >= menus.size()) return nullptr;
                       QMenu* menu = menus[i]->menu();
                       menu->popup(s.dialog->mapToGlobal(QPoint(0, s.dialog->height())));
                       return menu;
                     }});
  }
  shots.push_back({"about", [](Scene& s) -> QWidget* {
                     s.dialog->MenuAction(app::kMenuAbout)->trigger();
                     return nullptr;
                   }});
  shots.push_back({"exit-question", [](Scene& s) -> QWidget* {
                     s.dialog->close();
                     return nullptr;
                   }});

  // The palette as it first opens: its own default width.
  shots.push_back({"palette", [](Scene& s) -> QWidget* {
                     app::CClipBoardDlg* palette = s.dialog->clipBoardDlg();
                     palette->Open();
                     return palette;
                   }});
  shots.push_back({"palette-group", [](Scene& s) -> QWidget* {
                     s.main->ClipBoardNum = 1;
                     s.dialog->clipBoardDlg()->Refresh();
                     return s.dialog->clipBoardDlg();
                   }});
  shots.push_back({"tag", [](Scene& s) -> QWidget* {
                     app::CTagWindow* tag = s.dialog->clipBoardDlg()->tagWindow();
                     tag->SetText(QString::fromStdString(SjisToUtf8(s.main->ClipBoardText[0][0])));
                     QEvent show(static_cast<QEvent::Type>(app::kTagShowMessage));
                     QCoreApplication::sendEvent(tag, &show);
                     return tag;
                   }});
  // Narrowed by the user: cut values end in "…", and their tooltips, shown
  // while the field's window keeps the focus, hold them whole.
  shots.push_back({"palette-narrow", [](Scene& s) -> QWidget* {
                     app::CClipBoardDlg* palette = s.dialog->clipBoardDlg();
                     palette->tagWindow()->hide();
                     s.main->ClipBoardNum = 0;
                     palette->Refresh();
                     palette->resize(app::kPaletteMinimumWidth, palette->height());
                     return palette;
                   }});
  shots.push_back({"palette-tooltip", [](Scene& s) -> QWidget* {
                     s.dialog->activateWindow();
                     auto* address = s.dialog->clipBoardDlg()->findChild<QPushButton*>("profile2");
                     QTest::mouseMove(address, QPoint(10, 5));
                     if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
                       return nullptr;
                     for (QWidget* window : QApplication::topLevelWidgets())
                       if (window->objectName() == "qtooltip_label" && window->isVisible())
                         return window;
                     return nullptr;
                   }});
  shots.push_back({"editor", [](Scene& s) -> QWidget* {
                     QToolTip::hideText();
                     return s.Own(new app::CStandardTextDlg(s.main, QPoint(0, 0), 640));
                   }});
  // An emoji typed: the editor names it at once, and again at OK.
  shots.push_back({"editor-unstorable", [](Scene& s) -> QWidget* {
                     auto* editor = s.Own(new app::CStandardTextDlg(s.main, QPoint(0, 0), 640));
                     Type(editor->findChild<QLineEdit*>("text5"), "当選しますように🍀");
                     return editor;
                   }});
  shots.push_back({"editor-unstorable-ok", [](Scene& s) -> QWidget* {
                     auto* editor = s.Own(new app::CStandardTextDlg(s.main, QPoint(0, 0), 640));
                     Type(editor->findChild<QLineEdit*>("text5"), "当選しますように🍀");
                     editor->show();
                     Button(editor, "ok")->click();
                     return nullptr;
                   }});
  shots.push_back({"editor-save-question",
                   [](Scene& s) -> QWidget* {
                     auto* editor = s.Own(new app::CStandardTextDlg(s.main, QPoint(0, 0), 640));
                     Type(editor->findChild<QLineEdit*>("text1"), "変えた文");
                     editor->show();
                     auto* groups = editor->findChild<QComboBox*>("groupList");
                     groups->setCurrentIndex(2);
                     emit groups->activated(2);
                     return nullptr;
                   },
                   [](QWidget* modal, int) { return Press(modal, QMessageBox::No); }});

  // The profile dialogs.
  shots.push_back({"useradd", [](Scene& s) -> QWidget* {
                     s.dialog->clipBoardDlg()->ClosePalette();
                     CompleteExampleProfiles(s.main, s.data);
                     return s.Own(new app::CUserAddDlg(s.main, s.data, true, 0));
                   }});
  shots.push_back({"useradd-first", [](Scene& s) -> QWidget* {
                     s.main->FirstRun = 1;
                     auto* add = s.Own(new app::CUserAddDlg(s.main, s.data, false, 0));
                     s.main->FirstRun = 0;
                     return add;
                   }});
  shots.push_back({"useradd-missing", [](Scene& s) -> QWidget* {
                     auto* add = s.Own(new app::CUserAddDlg(s.main, s.data, false, 0));
                     add->show();
                     Button(add, "button1")->click();
                     return nullptr;
                   }});
  // 𠮷田 typed: the dialog says at once that 𠮷 cannot be stored, and OK
  // says it again instead of storing "?".
  shots.push_back({"useradd-unstorable", [](Scene& s) -> QWidget* {
                     auto* add = s.Own(new app::CUserAddDlg(s.main, s.data, true, 0));
                     Type(add->TextBox(0), "𠮷田");
                     return add;
                   }});
  shots.push_back({"useradd-unstorable-ok", [](Scene& s) -> QWidget* {
                     auto* add = s.Own(new app::CUserAddDlg(s.main, s.data, true, 0));
                     Type(add->TextBox(0), "𠮷田");
                     add->show();
                     Button(add, "button1")->click();
                     return nullptr;
                   }});
  shots.push_back({"useradd-date", [](Scene& s) -> QWidget* {
                     auto* add = s.Own(new app::CUserAddDlg(s.main, s.data, true, 0));
                     add->ChoiceBox(app::kChoiceBirthMonth)->setCurrentIndex(2);
                     add->ChoiceBox(app::kChoiceBirthDay)->setCurrentIndex(31);
                     add->show();
                     Button(add, "button1")->click();
                     return nullptr;
                   }});
  // The addresses the postal code table offers for a code as it is typed.
  shots.push_back({"useradd-postal", [](Scene& s) -> QWidget* {
                     auto* add = s.Own(new app::CUserAddDlg(s.main, s.data, false, 0));
                     QTest::keyClicks(add->TextBox(10), "452");
                     QTest::keyClicks(add->TextBox(11), "0961");
                     return add;
                   }});
  shots.push_back({"userlist", [](Scene& s) -> QWidget* {
                     return s.Own(new app::CUserListDlg(s.main, s.data));
                   }});
  shots.push_back({"userlist-delete",
                   [](Scene& s) -> QWidget* {
                     auto* list = s.Own(new app::CUserListDlg(s.main, s.data));
                     list->show();
                     list->List()->setCurrentItem(list->List()->topLevelItem(1));
                     list->Delete();
                     return nullptr;
                   },
                   [](QWidget* modal, int) { return Press(modal, QMessageBox::No); }});
  shots.push_back({"userlist-full", [](Scene& s) -> QWidget* {
                     static CMainData ten;
                     ten = *s.main;
                     ten.UserNumber = kUserSlots - 1;
                     auto* list = s.Own(new app::CUserListDlg(&ten, s.data));
                     list->show();
                     list->Add();
                     return nullptr;
                   }});
  shots.push_back({"popup", [](Scene& s) -> QWidget* {
                     const std::vector<app::AddressChoice> choices = app::AddressChoices(*s.main);
                     auto* popup = s.Own(new app::CPopUpMenuDlg);
                     for (size_t i = 0; i < choices.size(); ++i)
                       popup->labels[i] = QString::fromStdString(choices[i].label);
                     popup->n = static_cast<int8_t>(choices.size() + 2);
                     popup->x = 40;
                     popup->y = 40;
                     return popup;
                   }});

  // The settings, and the notice of a change that needs a restart (made on
  // a copy: the pictures after it need no restart).
  shots.push_back({"settings", [](Scene& s) -> QWidget* {
                     static app::AppSettingLogic logic(s.main, s.data,
                                                       [](bool) { return app::Registration{}; });
                     return s.Own(new app::CAppSettingDlg(&logic));
                   }});
  // Its other pages.
  for (const auto& [name, page] :
       {std::pair{"settings-sites", 1}, std::pair{"settings-browsers", 2}})
    shots.push_back({name, [page](Scene& s) -> QWidget* {
                       static app::AppSettingLogic logic(s.main, s.data,
                                                         [](bool) { return app::Registration{}; });
                       auto* settings = s.Own(new app::CAppSettingDlg(&logic));
                       settings->findChild<QTabWidget*>("settingTabs")->setCurrentIndex(page);
                       return settings;
                     }});
  shots.push_back({"settings-restart", [](Scene& s) -> QWidget* {
                     static CMainData copy;
                     copy = *s.main;
                     static app::AppSettingLogic logic(&copy, s.data,
                                                       [](bool) { return app::Registration{}; });
                     auto* settings = s.Own(new app::CAppSettingDlg(&logic));
                     settings->show();
                     settings->findChild<QRadioButton*>("radio1020")->click();
                     Button(settings, "button1")->click();
                     logic.Accept();  // as the main dialog does after OK
                     return nullptr;
                   }});

  // What the user is told after a mistake: "応募" without a browser or a
  // page, a site that is none, a help page that cannot be shown, a second
  // start that cannot reach the first, an uninstall while the program runs.
  for (const auto outcome : {HandFill::Outcome::kNoBrowser, HandFill::Outcome::kNoPage})
    shots.push_back(
        {outcome == HandFill::Outcome::kNoBrowser ? "apply-no-browser" : "apply-no-page",
         [outcome](Scene& s) -> QWidget* {
           app::MainDialogLogic logic(s.main, s.data);
           app::ShowWarning(*s.main, logic.HandFilled({outcome, {}}));
           return nullptr;
         }});
  shots.push_back({"settings-not-a-site", [](Scene& s) -> QWidget* {
                     static app::AppSettingLogic logic(s.main, s.data,
                                                       [](bool) { return app::Registration{}; });
                     auto* settings = s.Own(new app::CAppSettingDlg(&logic));
                     settings->show();
                     Type(settings->findChild<QLineEdit*>("site_input"), "懸賞 サイト");
                     Button(settings, "add_site")->click();
                     return nullptr;
                   }});
  shots.push_back({"help-not-opened", [](Scene&) -> QWidget* {
                     app::ReportHelpNotShown("/usr/share/hakobune/help/index.html");
                     return nullptr;
                   }});
  shots.push_back({"second-start", [](Scene&) -> QWidget* {
                     CurrentHost().ShowMessage(app::kAlreadyRunning);
                     return nullptr;
                   }});
  shots.push_back({"uninstall-running", [](Scene&) -> QWidget* {
                     app::QtHost::ShowError(app::UninstallFailureMessage(/*running=*/true));
                     return nullptr;
                   }});

  // The backup: its file dialogs, the question before an import, and the
  // messages of a wrong file and of an export without data.
  shots.push_back({"backup-save", [](Scene& s) -> QWidget* {
                     s.dialog->MenuAction(app::kMenuBackupWrite)->trigger();
                     return nullptr;
                   }});
  shots.push_back({"backup-open", [](Scene& s) -> QWidget* {
                     s.dialog->MenuAction(app::kMenuBackupRead)->trigger();
                     return nullptr;
                   }});
  shots.push_back({"backup-confirm",
                   [](Scene& s) -> QWidget* {
                     const std::string path = s.work + "/backup.dat";
                     CRegWrite::BackupWrite(s.main, path);
                     CMainData copy = *s.main;
                     CRegRead::BackupRead(&copy, s.data, path);
                     return nullptr;
                   },
                   [](QWidget* modal, int) { return Press(modal, QMessageBox::No); }});
  shots.push_back({"backup-wrong-file", [](Scene& s) -> QWidget* {
                     const std::string path = s.work + "/not-a-backup.dat";
                     std::ofstream(path) << "not a backup";
                     CMainData copy = *s.main;
                     CRegRead::BackupRead(&copy, s.data, path);
                     return nullptr;
                   }});
  shots.push_back({"backup-no-data", [](Scene& s) -> QWidget* {
                     CMainData empty;
                     CRegWrite::BackupWrite(&empty, s.work + "/empty.dat");
                     return nullptr;
                   }});

  // The first start: the add dialog with its backup button, then, when it is
  // cancelled, the question whether to add a profile.
  shots.push_back({"first-start", [](Scene& s) -> QWidget* {
                     static CMainData fresh;
                     static CData fresh_data;
                     fresh = CMainData();
                     SetHakobuneHome(s.work + "/fresh");
                     NoBrowser browser;
                     app::CHakobuneDlg first(&fresh, &fresh_data, &browser);
                     first.SetAddUserDialog([] {
                       app::CUserAddDlg add(&fresh, &fresh_data, false, 0);
                       return add.exec() == QDialog::Accepted;
                     });
                     first.Initialize();
                     SetHakobuneHome(s.work + "/home");
                     return nullptr;
                   }});

  // The quick-input program's choice of profile.
  shots.push_back({"hayate", [](Scene& s) -> QWidget* {
                     std::array<std::string, kUserSlots> captions;
                     for (int slot = 0; slot <= s.main->UserNumber; ++slot)
                       captions[slot] = SjisToUtf8(s.main->Private[slot].NameKanji);
                     return s.Own(
                         new quick::CHayateDlg(quick::HayateChoice(captions, s.main->UserNumber)));
                   }});
  // Rolled up, once the pointer has left the main dialog.
  shots.push_back(
      {"rolled", [](Scene& s) -> QWidget* {
         s.dialog->clipBoardDlg()->ClosePalette();
         *s.pointer = QPoint(-1000, -1000);
         if (!QTest::qWaitFor([&s] { return s.dialog->height() == s.main->RolledHeight; }, 3000))
           std::fprintf(stderr, "the dialog did not roll up\n");
         return s.dialog;
       }});
  return shots;
}

bool Save(QWidget* widget, const std::string& path) {
  const bool saved = widget->grab().save(QString::fromStdString(path));
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
  return saved;
}

// While a shot runs, takes each modal window that comes up and answers or
// closes it, so that the shot's code goes on.
class ModalCatcher {
 public:
  ModalCatcher(const std::string& out, const Shot& shot) : out_(out), shot_(shot) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
    timer_.start(20);
  }
  bool ok() const { return ok_; }
  int taken() const { return taken_; }

 private:
  void Check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_) return;
    last_ = modal;
    timer_.stop();
    ok_ &= QTest::qWaitForWindowExposed(modal);
    QTest::qWait(100);
    const std::string suffix = taken_ == 0 ? "" : "-" + std::to_string(taken_ + 1);
    ok_ &= Save(modal, out_ + "/" + shot_.name + suffix + ".png");
    if (!shot_.answer || !shot_.answer(modal, taken_)) {
      if (auto* dialog = dynamic_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
    ++taken_;
    timer_.start(20);
  }

  std::string out_;
  const Shot& shot_;
  QTimer timer_;
  QPointer<QWidget> last_;
  int taken_ = 0;
  bool ok_ = true;
};

bool Take(const Shot& shot, Scene& scene, const std::string& out) {
  ModalCatcher catcher(out, shot);
  QWidget* window = shot.open(scene);
  bool ok = catcher.ok();
  if (window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    QTest::qWait(100);
    ok &= Save(window, out + "/" + shot.name + ".png");
    if (auto* menu = dynamic_cast<QMenu*>(window)) menu->hide();
  } else if (catcher.taken() == 0) {
    std::printf("FAILED %s: no window came up\n", shot.name.c_str());
    ok = false;
  }
  scene.made.clear();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  app::InstallJapaneseQtTexts(&application);
  if (argc < 2) {
    std::fprintf(stderr, "usage: hakobune_screenshots OUTDIR [NAME...]\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::vector<std::string> only(argv + 2, argv + argc);
  std::filesystem::create_directories(out);
  char pattern[] = "/tmp/hakobune-screenshots-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  Scene scene;
  scene.work = pattern;
  SetHakobuneHome(scene.work + "/home");
  StoreExampleProfiles();
  // The messages and questions are the program's own boxes.
  app::QtHost host;
  ScopedHost scoped_host(&host);

  bool ok = true;
  {
    auto main_data = std::make_unique<CMainData>();
    auto data = std::make_unique<CData>();
    NoBrowser browser;
    app::CHakobuneDlg dialog(main_data.get(), data.get(), &browser);
    QPoint pointer(5, 5);
    dialog.SetPointerSource([&pointer] { return pointer; });
    if (!dialog.Initialize()) return 1;
    dialog.show();
    scene.main = main_data.get();
    scene.data = data.get();
    scene.dialog = &dialog;
    scene.pointer = &pointer;

    for (const Shot& shot : Shots())
      if (only.empty() || std::find(only.begin(), only.end(), shot.name) != only.end())
        ok &= Take(shot, scene, out);

    dialog.ExitRoutine();
  }
  std::filesystem::remove_all(pattern);
  return ok ? 0 : 1;
}
