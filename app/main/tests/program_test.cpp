// The hakobune program as a process: one instance per user, the uninstall
// start, the usage, and a bad command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <QProcess>
#include <QProcessEnvironment>

#include "bridge/native_host_installer.h"

namespace kakikomi::app {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hakobune-program-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "runtime");
    fs::create_directories(root_ / "config");
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
  }
  void TearDown() override {
    for (QProcess* process : {&first_, &second_}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
    fs::remove_all(root_);
  }

  void Prepare(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "runtime").string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((root_ / "config").string()));
    // Firefox's manifests live below HOME: never the real user's.
    env.insert("HOME", QString::fromStdString((root_ / "user").string()));
    env.remove("HAKOBUNE_HOME");
    process.setProcessEnvironment(env);
    process.setProgram(HAKOBUNE_PROGRAM);
  }
  QStringList Home() const { return {"--home", QString::fromStdString((root_ / "home").string())}; }

  // True once some process holds the instance lock.
  bool LockHeld() const {
    const int fd = open((root_ / "runtime" / "Kazaguruma.HOSHIZORA").c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) flock(fd, LOCK_UN);
    close(fd);
    return held;
  }
  bool WaitForLock() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (LockHeld()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  fs::path root_;
  QProcess first_, second_;
};

// The second start asks the first to show its window and ends; the first
// has taken the request when the second ends.
TEST_F(ProgramTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
  Prepare(first_);
  QProcessEnvironment traced = first_.processEnvironment();
  traced.insert("HAKOBUNE_TRACE", "1");
  first_.setProcessEnvironment(traced);
  first_.setArguments(Home());
  first_.start();
  ASSERT_TRUE(first_.waitForStarted(5000));
  ASSERT_TRUE(WaitForLock()) << first_.readAllStandardError().toStdString();

  Prepare(second_);
  second_.setArguments(Home());
  second_.start();
  ASSERT_TRUE(second_.waitForFinished(10'000));
  EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second_.exitCode(), 0);
  EXPECT_EQ(first_.state(), QProcess::Running);
  EXPECT_TRUE(LockHeld());
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (said.find("a second start asks for the window") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    first_.waitForReadyRead(100);
    said += first_.readAllStandardError().toStdString();
  }
  EXPECT_NE(said.find("a second start asks for the window"), std::string::npos) << said;
}

// A desktop that ends the session with a signal gets the data saved, as at
// a log-off.
TEST_F(ProgramTest, AStopSignalSavesAndEndsNormally) {
  Prepare(first_);
  first_.setArguments(Home());
  first_.start();
  ASSERT_TRUE(first_.waitForStarted(5000));
  ASSERT_TRUE(WaitForLock());
  const fs::path registry = root_ / "home" / "HOSHIZORA" / "Hakobune2.0" / "registry.json";
  first_.terminate();
  ASSERT_TRUE(first_.waitForFinished(10'000));
  EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first_.exitCode(), 0);
  std::ifstream in(registry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The sizes are written only by the save.
  EXPECT_NE(text.find("Width1"), std::string::npos) << text;
  EXPECT_FALSE(LockHeld());
}

// The uninstaller's clean-up takes what the program put on the machine: the
// browsers' manifests, the data files and the settings, as the program's
// own uninstall always did; other files in those folders stay.
TEST_F(ProgramTest, UninstallRemovesManifestsDataAndSettingsAndShowsNoDialog) {
  fs::create_directories(root_ / "config" / "chromium");
  fs::create_directories(root_ / "user" / ".mozilla");
  const bridge::NativeHostInstaller installer((root_ / "config").string(),
                                              (root_ / "user").string());
  const auto registered = installer.Register("/usr/lib/hakobune/hayate");
  ASSERT_EQ(registered.size(), 2u);  // Chromium and Firefox
  for (const auto& outcome : registered) ASSERT_TRUE(fs::exists(outcome.manifest_path));
  const fs::path data = root_ / "home" / "HOSHIZORA" / "Kazaguruma";
  const fs::path settings = root_ / "home" / "HOSHIZORA" / "Hakobune2.0" / "registry.json";
  fs::create_directories(data);
  fs::create_directories(settings.parent_path());
  for (const char* name : {"reg_1.dat", "reg_2.dat", "reg_data.dat", "other.txt"})
    std::ofstream(data / name) << "x";
  std::ofstream(settings) << R"({"Software\\HOSHIZORA\\Hakobune2.0\\Setting":)"
                          << R"( {"UserNum": {"type": "bytes", "data": "00"}}})";

  Prepare(first_);
  first_.setArguments(Home() << "uninstall");
  first_.start();
  ASSERT_TRUE(first_.waitForFinished(10'000));
  EXPECT_EQ(first_.exitCode(), 0) << first_.readAllStandardError().toStdString();
  for (const auto& outcome : registered) EXPECT_FALSE(fs::exists(outcome.manifest_path));
  for (const char* name : {"reg_1.dat", "reg_2.dat", "reg_data.dat"})
    EXPECT_FALSE(fs::exists(data / name)) << name;
  EXPECT_TRUE(fs::exists(data / "other.txt"));
  EXPECT_FALSE(fs::exists(settings));
  EXPECT_FALSE(fs::exists(root_ / "runtime" / "Kazaguruma.HOSHIZORA"));
}

// A running program would write back at its exit whatever the clean-up
// removed: the uninstall says it failed, that the program must be quit
// first, and removes nothing.
TEST_F(ProgramTest, UninstallWhileTheProgramRunsRemovesNothing) {
  const fs::path data = root_ / "home" / "HOSHIZORA" / "Kazaguruma";
  fs::create_directories(data);
  std::ofstream(data / "reg_1.dat") << "x";
  const int fd = open((root_ / "runtime" / "Kazaguruma.HOSHIZORA").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);

  Prepare(first_);
  first_.setArguments(Home() << "uninstall");
  first_.start();
  ASSERT_TRUE(first_.waitForStarted(5000));
  // The failure box waits for the user; the lines before it are enough here.
  const std::string said =
      "hakobune: 応募手帖のアンインストールに失敗しました。\n"
      "応募手帖が起動しています。\n"
      "応募手帖を終了してから、もう一度アンインストールしてください。\n";
  std::string error;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (error.find(said) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    first_.waitForReadyRead(100);
    error += first_.readAllStandardError().toStdString();
  }
  close(fd);
  EXPECT_NE(error.find(said), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(data / "reg_1.dat"));
}

// The usage is answered without a display and without taking the instance.
TEST_F(ProgramTest, HelpPrintsTheUsageAndStartsNothing) {
  Prepare(first_);
  QProcessEnvironment env = first_.processEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("DISPLAY");
  first_.setProcessEnvironment(env);
  first_.setArguments(Home() << "--help");
  first_.start();
  ASSERT_TRUE(first_.waitForFinished(10'000));
  EXPECT_EQ(first_.exitCode(), 0) << first_.readAllStandardError().toStdString();
  EXPECT_EQ(first_.readAllStandardOutput().toStdString().rfind("usage: hakobune", 0), 0u);
  EXPECT_FALSE(fs::exists(root_ / "runtime" / "Kazaguruma.HOSHIZORA"));
  EXPECT_FALSE(fs::exists(root_ / "home"));
}

TEST_F(ProgramTest, HomeWithoutAFolderIsRefusedInOneLine) {
  Prepare(first_);
  first_.setArguments({"--home"});
  first_.start();
  ASSERT_TRUE(first_.waitForFinished(10'000));
  EXPECT_EQ(first_.exitCode(), 2);
  EXPECT_EQ(first_.readAllStandardError().toStdString(), "hakobune: --home needs a folder\n");
}

}  // namespace
}  // namespace kakikomi::app
