// hakobune_screenshots OUTDIR: renders the main dialog with three example
// profiles - as it opens, rolled up, and with each menu open - and the
// settings dialog into PNG files, so that their look can be checked on a
// real display (Xvfb).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/main/app_setting_dlg.h"
#include "app/main/browser_side.h"
#include "app/main/hakobune_dlg.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/reg_write.h"
#include "engine/data/storage_paths.h"

namespace {

using namespace kakikomi;

// The pictures need no browser.
class NoBrowser : public app::BrowserSide {
 public:
  void SetAutoInputHook(QObject*, int) override {}
  void UnSetAutoInputHook() override {}
  void FillActiveTab(std::unique_ptr<CData>) override {}
  void FillTab(BrowserTab, std::unique_ptr<CData>) override {}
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
  stored.UserNumber = 2;
  stored.DlgHide = 1;
  stored.UserDataChanged = 1;
  CRegWrite::SetRegData(&stored, &data);
  CRegWrite::SetAppVer("251");
}

bool Save(QWidget* widget, const std::string& path) {
  const bool saved = widget->grab().save(QString::fromStdString(path));
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
  return saved;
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

    pointer = QPoint(-1000, -1000);
    if (!QTest::qWaitFor([&] { return dialog.height() == main_data->RolledHeight; }, 3000))
      std::fprintf(stderr, "the dialog did not roll up\n");
    QTest::qWait(100);
    ok &= Save(&dialog, out + "/rolled.png");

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
  std::filesystem::remove_all(pattern);
  return ok ? 0 : 1;
}
