// The settings dialog's list of pages with remembered corrections: it shows
// what is stored, erases one page or all of them on OK and nothing on
// Cancel, and keeps a page remembered while the dialog was open.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/main/app_setting_dlg.h"
#include "app/main/remembered_sites_editor.h"
#include "app/main/tests/main_test_home.h"
#include "engine/data/correction_store.h"

namespace kakikomi::app {
namespace {

using testing::MainTestHome;

constexpr char kFirst[] = "https://a.example.jp/entry";
constexpr char kSecond[] = "https://b.example.jp/form";
constexpr char kThird[] = "http://127.0.0.1:8080/apply";

std::vector<std::string> StoredSites() {
  std::vector<std::string> sites;
  for (const RememberedSite& site : CorrectionStore::Load()->sites) sites.push_back(site.site);
  return sites;
}

class RememberedSitesTest : public MainTestHome {
 protected:
  void SetUp() override {
    MainTestHome::SetUp();
    for (const char* site : {kFirst, kSecond, kThird})
      ASSERT_TRUE(CorrectionStore::Remember(
          site, {{{"kana", 0, -1}, false, {"SeiKana", "katakana"}}, {{"", 0, 3}, true, {}}}));
  }
};

TEST_F(RememberedSitesTest, ErasesOnlyWhatWasChosenAndOnlyOnOk) {
  {
    RememberedSitesEditor editor;
    ASSERT_EQ(editor.Rows().size(), 3u);
    EXPECT_EQ(editor.Rows()[0].site, kThird);  // corrected last, shown first
    EXPECT_EQ(editor.Rows()[0].boxes, 2u);
    editor.Erase(1);
    // Not applied: a Cancel.
  }
  EXPECT_EQ(StoredSites().size(), 3u);

  RememberedSitesEditor editor;
  editor.Erase(1);
  editor.Erase(7);  // no such row
  // Quick input remembers another page while the dialog is open.
  ASSERT_TRUE(CorrectionStore::Remember("https://d.example.jp/", {{{"", 0, 0}, true, {}}}));
  EXPECT_EQ(editor.Apply(), "");
  EXPECT_EQ(StoredSites(), (std::vector<std::string>{kFirst, kThird, "https://d.example.jp/"}));

  RememberedSitesEditor all;
  all.EraseAll();
  EXPECT_TRUE(all.Rows().empty());
  EXPECT_EQ(all.Apply(), "");
  EXPECT_TRUE(StoredSites().empty());
}

TEST_F(RememberedSitesTest, TheSettingsDialogListsAndErases) {
  StoreProfiles({"山田"});
  Load();
  AppSettingLogic logic(&main_, &data_, [](bool) { return Registration{}; });
  {
    CAppSettingDlg dialog(&logic);
    auto* list = dialog.findChild<QListWidget*>("remembered_site_list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("https://a.example.jp/entry（2欄）"));
    auto* erase = dialog.findChild<QPushButton*>("erase_site");
    EXPECT_FALSE(erase->isEnabled());  // nothing chosen yet
    list->setCurrentRow(2);
    QTest::mouseClick(erase, Qt::LeftButton);
    EXPECT_EQ(list->count(), 2);
    dialog.reject();
  }
  EXPECT_EQ(StoredSites().size(), 3u);
  {
    CAppSettingDlg dialog(&logic);
    auto* list = dialog.findChild<QListWidget*>("remembered_site_list");
    list->setCurrentRow(2);
    QTest::mouseClick(dialog.findChild<QPushButton*>("erase_site"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("button1"), Qt::LeftButton);
  }
  EXPECT_EQ(StoredSites(), (std::vector<std::string>{kSecond, kThird}));
  {
    CAppSettingDlg dialog(&logic);
    QTest::mouseClick(dialog.findChild<QPushButton*>("erase_all_sites"), Qt::LeftButton);
    EXPECT_EQ(dialog.findChild<QListWidget*>("remembered_site_list")->count(), 0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("button1"), Qt::LeftButton);
  }
  EXPECT_TRUE(StoredSites().empty());
}

}  // namespace
}  // namespace kakikomi::app
