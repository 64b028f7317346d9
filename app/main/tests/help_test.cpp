// The help pages: one per window, found in the installed folder before the
// source tree, and opened at the right page from the menu and the buttons.
#include "app/main/help.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/main/app_setting_dlg.h"
#include "app/main/hakobune_dlg.h"
#include "app/main/tests/main_test_home.h"
#include "app/main/tests/recording_browser.h"

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so the heading checks below fail instead of
// stopping the run.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each topic, including the unknown 999, must resolve to a page in the source help folder. The
// unknown topic falls back to the main page's heading.
TEST(HelpTopicsTest, EveryWindowHasItsOwnPageInTheSources) {
  struct Topic {
    int topic;
    const char* heading;
  } topics[] = {
      {kHelpMain, "<h1>応募手帖ヘルプ</h1>"},
      {kHelpUserList, "<h1>ユーザーの追加と削除</h1>"},
      {kHelpUserAdd, "<h1>ユーザー情報の入力</h1>"},
      {kHelpSettings, "<h1>アプリケーションの設定</h1>"},
      {kHelpClipBoard, "<h1>クリップボード</h1>"},
      {kHelpTextEditor, "<h1>定型文の編集</h1>"},
      {999, "<h1>応募手帖ヘルプ</h1>"},
  };
  for (const Topic& t : topics) {
    // A program folder that does not exist leaves no installed pages, so the path has to come from
    // the source tree.
    const std::string page = HelpPagePath(t.topic, "/nonexistent/bin");
    // rfind with position 0 matches only at the start, so this is a starts-with check.
    ASSERT_EQ(page.rfind(HAKOBUNE_SOURCE_HELP_DIR, 0), 0u) << page;
    EXPECT_NE(ReadText(page).find(t.heading), std::string::npos) << page;
  }
  // Every page a page links to is there.
  for (const auto& entry : fs::directory_iterator(HAKOBUNE_SOURCE_HELP_DIR)) {
    const std::string text = ReadText(entry.path());
    // Each search starts one past the last match, so every href in the page is visited once.
    for (size_t at = text.find("href=\""); at != std::string::npos;
         at = text.find("href=\"", at + 1)) {
      // 6 is the length of the href=" opening. For href="index.html#top", the target is
      // index.html#top, and the next line cuts it to index.html.
      const size_t start = at + 6;
      std::string target = text.substr(start, text.find('"', start) - start);
      // Without a '#', find gives npos and substr keeps the whole target. An in-page link such as
      // "#x" becomes empty, and the check then tests the help folder itself.
      target = target.substr(0, target.find('#'));
      EXPECT_TRUE(fs::exists(fs::path(HAKOBUNE_SOURCE_HELP_DIR) / target))
          << entry.path() << " -> " << target;
    }
  }
}

// Builds a fake install with prefix/bin next to prefix/share/hakobune/help holding two pages.
// HelpPagePath, given the bin folder, must find the pages there.
TEST(HelpTopicsTest, AnInstalledProgramOpensTheInstalledPages) {
  char pattern[] = "/tmp/hakobune-help-test-XXXXXX";
  // mkdtemp rewrites the X's in pattern, so pattern names the created folder afterwards.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path prefix = pattern;
  const fs::path help = prefix / "share" / "hakobune" / "help";
  fs::create_directories(prefix / "bin");
  fs::create_directories(help);
  std::ofstream(help / "index.html") << "index";
  std::ofstream(help / "settings.html") << "settings";
  const std::string bin = (prefix / "bin").string();
  EXPECT_EQ(HelpPagePath(kHelpSettings, bin), (help / "settings.html").string());
  // A page the installed folder lacks falls back to its index.
  EXPECT_EQ(HelpPagePath(kHelpClipBoard, bin), (help / "index.html").string());
  fs::remove_all(prefix);
}

class HelpOpenTest : public testing::MainTestHome {
 protected:
  void SetUp() override {
    MainTestHome::SetUp();
    // Records the file name instead of launching anything. Keeping only the name makes the checks
    // independent of which help folder was found.
    SetHelpOpener([this](const std::string& page) {
      opened_.push_back(fs::path(page).filename().string());
      return true;
    });
  }
  void TearDown() override {
    // An empty opener brings back the default one, which the last test relies on.
    SetHelpOpener({});
    MainTestHome::TearDown();
  }
  std::vector<std::string> opened_;
};

TEST_F(HelpOpenTest, TheHelpMenuAndTheSettingsHelpButtonOpenTheirPages) {
  StoreProfiles({"山田"});
  testing::RecordingBrowser browser;
  CHakobuneDlg dialog(&main_, &data_, &browser);
  ASSERT_TRUE(dialog.Initialize());
  for (int id : {kMenuHelp, kMenuOnlineManual, kMenuSupportPage}) {
    // A disabled entry stops the test before anything is triggered.
    ASSERT_TRUE(dialog.MenuAction(id)->isEnabled()) << id;
    dialog.MenuAction(id)->trigger();
  }
  EXPECT_EQ(opened_, std::vector<std::string>(3, "index.html"));

  opened_.clear();
  AppSettingLogic logic(&main_, &data_, [](bool) { return Registration{}; });
  CAppSettingDlg settings(&logic);
  settings.findChild<QPushButton*>("button1022")->click();
  EXPECT_EQ(opened_, std::vector<std::string>{"settings.html"});
  dialog.ExitRoutine();
}

// A page that cannot be shown is said, with its path, whether the failure
// is known at once or comes from the desktop's opener a moment later.
TEST_F(HelpOpenTest, AHelpPageThatCannotBeOpenedIsSaid) {
  // This opener fails at once, so OpenHelpTopic returns false with one message: kHelpNotOpened, a
  // newline, then the page path.
  SetHelpOpener([](const std::string&) { return false; });
  EXPECT_FALSE(OpenHelpTopic(kHelpSettings));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].rfind(std::string(kHelpNotOpened) + "\n", 0), 0u);
  EXPECT_NE(host_.messages[0].find("settings.html"), std::string::npos);

  // The desktop's xdg-open, which answers by its exit status.
  SetHelpOpener({});
  // A fake xdg-open at the front of PATH is found before any system one. It runs once exiting with
  // 3 and once with 0.
  const fs::path bin = fs::path(root_) / "bin";
  fs::create_directories(bin);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray(bin.c_str()) + ":" + path);
  for (const int status : {3, 0}) {
    host_.messages.clear();
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
    // owner_all makes the script executable for the test user.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The launch itself succeeds in both runs. A failing exit status is reported only later, as
    // one message with the page path.
    EXPECT_TRUE(OpenHelpTopic(kHelpUserAdd));
    // The opener has answered once its process is gone.
    ASSERT_TRUE(QTest::qWaitFor([] { return qApp->findChildren<QProcess*>().isEmpty(); }, 5000));
    // The expected path is computed with the same program folder that OpenHelpTopic is given by
    // CRegRead::GetAppPath().
    if (status)
      EXPECT_EQ(host_.messages,
                std::vector<std::string>{std::string(kHelpNotOpened) + "\n" +
                                         HelpPagePath(kHelpUserAdd, CRegRead::GetAppPath())});
    else
      EXPECT_TRUE(host_.messages.empty());
  }
  qputenv("PATH", path);
}

}  // namespace
}  // namespace kakikomi::app
