// hakobune_screenshots OUTDIR: renders the main dialog with three example
// profiles - as it opens, rolled up, and with each menu open - and the
// clipboard palette (the profile page and a group page), its tag window, the
// standard text editor, the profile dialogs and the settings dialog into PNG
// files, so that their look can be checked on a real display (Xvfb).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "app/clipboard/clip_board_dlg.h"
#include "app/clipboard/standard_text_dlg.h"
#include "app/clipboard/tag_window.h"
#include "app/main/app_setting_dlg.h"
#include "app/main/auto_input_sites_editor.h"
#include "app/main/browser_side.h"
#include "app/main/hakobune_dlg.h"
#include "app/main/help.h"
#include "app/main/main_dialog_logic.h"
#include "app/main/pop_up_menu_dlg.h"
#include "app/main/show_request.h"
#include "app/main/user_add_dlg.h"
#include "app/main/user_list_dlg.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/auto_input_sites.h"
#include "engine/data/profile_json.h"
#include "engine/data/reg_read.h"
#include "engine/data/reg_write.h"
#include "engine/data/storage_paths.h"

namespace {

using namespace kakikomi;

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
  for (const char* site :
       {"https://www.example.jp", "https://campaign.example.com", "http://127.0.0.1:8080"})
    AutoInputSites::Add(site);
}

bool Save(QWidget* widget, const std::string& path) {
  const bool saved = widget->grab().save(QString::fromStdString(path));
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
  return saved;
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

// The profile dialogs, shown over the example profiles.
bool SaveProfileDialogs(CMainData* main, CData* data, const std::string& out) {
  CompleteExampleProfiles(main, data);
  bool ok = true;
  {
    app::CUserAddDlg add(main, data, true, 0);
    add.show();
    if (!QTest::qWaitForWindowExposed(&add)) return false;
    QTest::qWait(100);
    ok &= Save(&add, out + "/useradd.png");
  }
  {
    app::CUserListDlg list(main, data);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list)) return false;
    QTest::qWait(100);
    ok &= Save(&list, out + "/userlist.png");
  }
  {
    const std::vector<app::AddressChoice> choices = app::AddressChoices(*main);
    app::CPopUpMenuDlg popup;
    for (size_t i = 0; i < choices.size(); ++i)
      popup.labels[i] = QString::fromStdString(choices[i].label);
    popup.n = static_cast<int8_t>(choices.size() + 2);
    popup.x = 40;
    popup.y = 40;
    popup.show();
    if (!QTest::qWaitForWindowExposed(&popup)) return false;
    QTest::qWait(100);
    ok &= Save(&popup, out + "/popup.png");
  }
  return ok;
}

// The messages a user's mistakes bring up, as the program shows them.
bool SaveMessages(const std::string& out) {
  const struct {
    const char* file;
    QMessageBox::Icon icon;
    std::string text;
  } messages[] = {
      {"message-no-browser", QMessageBox::Warning, app::kNoBrowserConnected},
      {"message-no-page", QMessageBox::Warning, app::kNoPageInFront},
      {"message-help", QMessageBox::Warning,
       std::string(app::kHelpNotOpened) + "\n/usr/share/hakobune/help/index.html"},
      {"message-running", QMessageBox::Warning, app::kAlreadyRunning},
      {"message-not-a-site", QMessageBox::Warning, app::kNotASite},
  };
  bool ok = true;
  for (const auto& message : messages) {
    QMessageBox box(message.icon, QString::fromUtf8("応募手帖"),
                    QString::fromStdString(message.text), QMessageBox::Ok);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) return false;
    QTest::qWait(100);
    ok &= Save(&box, out + "/" + message.file + ".png");
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: hakobune_screenshots OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  char pattern[] = "/tmp/hakobune-screenshots-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  SetHakobuneHome(pattern);
  StoreExampleProfiles();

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
    if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
    QTest::qWait(100);
    ok &= Save(&dialog, out + "/main.png");

    int index = 0;
    for (QAction* menu : dialog.findChild<QMenuBar*>()->actions()) {
      menu->menu()->popup(dialog.mapToGlobal(QPoint(0, dialog.height())));
      QTest::qWait(100);
      ok &= Save(menu->menu(), out + "/menu" + std::to_string(++index) + ".png");
      menu->menu()->hide();
    }

    app::CClipBoardDlg* palette = dialog.clipBoardDlg();
    palette->Open();
    palette->resize(260, 640);
    if (!QTest::qWaitForWindowExposed(palette)) return 1;
    QTest::qWait(100);
    ok &= Save(palette, out + "/palette.png");
    main_data->ClipBoardNum = 1;
    palette->Refresh();
    QTest::qWait(100);
    ok &= Save(palette, out + "/palette-group.png");
    app::CTagWindow* tag = palette->tagWindow();
    tag->SetText(QString::fromStdString(SjisToUtf8(main_data->ClipBoardText[0][0])));
    QEvent show_tag(static_cast<QEvent::Type>(app::kTagShowMessage));
    QCoreApplication::sendEvent(tag, &show_tag);
    QTest::qWait(100);
    ok &= Save(tag, out + "/tag.png");
    tag->hide();
    {
      app::CStandardTextDlg editor(main_data.get(), palette->pos(), 640);
      editor.show();
      if (!QTest::qWaitForWindowExposed(&editor)) return 1;
      QTest::qWait(100);
      ok &= Save(&editor, out + "/editor.png");
    }
    palette->ClosePalette();

    pointer = QPoint(-1000, -1000);
    if (!QTest::qWaitFor([&] { return dialog.height() == main_data->RolledHeight; }, 3000))
      std::fprintf(stderr, "the dialog did not roll up\n");
    QTest::qWait(100);
    ok &= Save(&dialog, out + "/rolled.png");
    ok &= SaveProfileDialogs(main_data.get(), data.get(), out);

    // The settings dialog as the menu opens it; OK is never pressed here.
    app::AppSettingLogic logic(main_data.get(), data.get(),
                               [](bool) { return app::Registration{}; });
    app::CAppSettingDlg settings(&logic);
    settings.show();
    if (!QTest::qWaitForWindowExposed(&settings)) return 1;
    QTest::qWait(100);
    ok &= Save(&settings, out + "/settings.png");
    settings.hide();
    dialog.ExitRoutine();
  }
  ok &= SaveMessages(out);
  std::filesystem::remove_all(pattern);
  return ok ? 0 : 1;
}
