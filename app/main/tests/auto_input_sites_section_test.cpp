// The settings section "自動入力するサイト": what a typed site becomes, what
// OK stores (keeping a site quick input added meanwhile), and the section as
// the user sees it inside the settings dialog.
#include "app/main/auto_input_sites_section.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/main/app_setting_dlg.h"
#include "app/main/tests/main_test_home.h"
#include "engine/data/auto_input_sites.h"

namespace kakikomi::app {
namespace {

using Sites = std::vector<std::string>;

// Each test starts from a stored home with one profile, loaded into main_ and data_.
class AutoInputSitesSectionTest : public testing::MainTestHome {
 protected:
  void SetUp() override {
    MainTestHome::SetUp();
    StoreProfiles({"山田"});
    Load();
  }
};

TEST_F(AutoInputSitesSectionTest, TypedSitesAreCheckedAndOkKeepsWhatQuickInputAddedMeanwhile) {
  ASSERT_TRUE(AutoInputSites::Add("https://a.example"));
  ASSERT_TRUE(AutoInputSites::Add("https://b.example"));
  // The editor starts from the stored list, in stored order.
  AutoInputSitesEditor editor(&main_);
  EXPECT_EQ(editor.Sites(), (Sites{"https://a.example", "https://b.example"}));
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"www.Example.jp/campaign", ""},
      {"http://127.0.0.1:8080/form", ""},
      {"https://a.example/other", kSiteListedAlready},
      {"", kNotASite},
      {"懸賞.jp", kNotASite},
      {"mailto:hanako@example.jp", kNotASite},
  };
  for (const auto& c : cases) EXPECT_EQ(editor.Add(c.typed), c.message) << c.typed;
  editor.Remove(0);
  editor.Remove(99);  // nothing there
  EXPECT_EQ(editor.Sites(),
            (Sites{"https://b.example", "https://www.example.jp", "http://127.0.0.1:8080"}));

  ASSERT_TRUE(AutoInputSites::Add("https://quick.example"));  // while the dialog is open
  EXPECT_EQ(editor.Apply(), "");
  EXPECT_EQ(AutoInputSites::Load(), (Sites{"https://b.example", "https://quick.example",
                                           "https://www.example.jp", "http://127.0.0.1:8080"}));
  EXPECT_EQ(main_.SettingChanged, 0);  // the switch did not change
}

TEST_F(AutoInputSitesSectionTest, TheDialogShowsAddsRemovesAndStoresOnlyOnOk) {
  ASSERT_TRUE(AutoInputSites::Add("https://a.example"));
  ASSERT_TRUE(AutoInputSites::Add("https://b.example"));
  // Each call builds a fresh logic and dialog, so each one reads the store anew.
  auto open = [this](const std::function<void(CAppSettingDlg&)>& act) {
    AppSettingLogic logic(&main_, &data_, [](bool) { return Registration{}; });
    CAppSettingDlg dialog(&logic);
    act(dialog);
  };
  auto shown = [](CAppSettingDlg& dialog) {
    Sites sites;
    auto* list = dialog.findChild<QListWidget*>("sites");
    for (int i = 0; i < list->count(); ++i) sites.push_back(list->item(i)->text().toStdString());
    return sites;
  };
  open([&](CAppSettingDlg& dialog) {
    auto* box = dialog.findChild<QGroupBox*>("auto_input_sites");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QString::fromUtf8("自動入力するサイト"));
    auto* all = dialog.findChild<QCheckBox*>("check_all_sites");
    EXPECT_EQ(all->text(), QString::fromUtf8("すべてのサイトで自動入力する"));
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(shown(dialog), (Sites{"https://a.example", "https://b.example"}));
    // Remove starts disabled while no row is selected.
    EXPECT_FALSE(dialog.findChild<QPushButton*>("remove_site")->isEnabled());

    auto* typed = dialog.findChild<QLineEdit*>("site_input");
    // The space makes the text no site, so the host receives kNotASite and the list is unchanged.
    typed->insert(QString::fromUtf8("懸賞 サイト"));
    dialog.findChild<QPushButton*>("add_site")->click();
    EXPECT_EQ(host_.messages, Sites{kNotASite});
    typed->clear();
    QTest::keyClicks(typed, "shop.example.jp");
    // Return in the line edit adds as well, and clears the field once the site is accepted.
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(typed->text(), "");
    dialog.findChild<QListWidget*>("sites")->setCurrentRow(0);
    dialog.findChild<QPushButton*>("remove_site")->click();
    // The all-sites box is toggled too, so that Cancel is shown to drop it along with the list
    // changes.
    all->click();
    EXPECT_EQ(shown(dialog), (Sites{"https://b.example", "https://shop.example.jp"}));
    // Cancel: nothing of it is kept.
    dialog.findChild<QPushButton*>("button2")->click();
  });
  EXPECT_EQ(AutoInputSites::Load(), (Sites{"https://a.example", "https://b.example"}));
  EXPECT_EQ(main_.AutoInputAllSites, 0);

  open([&](CAppSettingDlg& dialog) {
    dialog.findChild<QListWidget*>("sites")->setCurrentRow(1);
    dialog.findChild<QPushButton*>("remove_site")->click();
    dialog.findChild<QCheckBox*>("check_all_sites")->click();
    dialog.findChild<QPushButton*>("button1")->click();
  });
  EXPECT_EQ(AutoInputSites::Load(), Sites{"https://a.example"});
  // The switch is read after a restart, so OK must have stored it, not only set it in memory.
  EXPECT_EQ(Restarted().AutoInputAllSites, 1);
  open([&](CAppSettingDlg& dialog) {
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("check_all_sites")->isChecked());
  });
}

}  // namespace
}  // namespace kakikomi::app
