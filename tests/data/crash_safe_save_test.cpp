// Saves that are killed, that meet a full disk or a read-only data folder:
// afterwards every profile, group name and standard text is there as it was
// before the save or as the save meant to leave it, never lost or mixed.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "engine/data/reg_write.h"
#include "engine/data/safe_file.h"
#include "tests/data/test_home.h"

namespace kakikomi {
namespace {

using data_testing::StorageTest;

bool SameProfile(const UserProfile& a, const UserProfile& b) {
  for (const ProfileTextItem& item : kProfileTexts)
    if (a.*item.member != b.*item.member) return false;
  for (const ProfileNumberItem& item : kProfileNumbers)
    if (a.*item.member != b.*item.member) return false;
  return true;
}

UserProfile Profile(const std::string& sei, int job) {
  UserProfile p;
  p.SeiKanji = Sjis(sei);
  p.MeiKanji = Sjis("花子");
  p.SeiKana = Sjis("やまだ");
  p.MailAccount = "hanako." + std::to_string(job);
  p.MailDomain = "example.jp";
  p.Building = Sjis("桜ビル") + std::string(200, 'x');  // a file of a few pieces' worth
  p.LoginPassword = "pw-" + sei;
  p.BirthYear = 92;
  p.Job = job;
  p.ToDouHuKen = 13;
  return p;
}

// Three profiles and the palette's texts, then what a later run changes:
// two profiles edited, the third deleted, every group name and text new.
void OldState(CMainData* main) {
  main->User[0] = Profile("山田", 1);
  main->User[1] = Profile("佐藤", 2);
  main->User[2] = Profile("鈴木", 3);
  main->UserNumber = 2;
  for (int g = 0; g < kClipBoardGroups; ++g) {
    main->ClipBoardName[g] = "old group " + std::to_string(g);
    for (int i = 0; i < kClipBoardTextsPerGroup; ++i)
      main->ClipBoardText[g][i] = "old text " + std::to_string(g * 100 + i);
  }
  main->UserDataChanged = main->SettingChanged = main->ClipBoardChanged = 1;
}

void NewState(CMainData* main) {
  main->User[0] = Profile("山本", 4);
  main->User[1] = Profile("佐々木", 5);
  main->User[2] = UserProfile();
  main->UserNumber = 1;
  for (int g = 0; g < kClipBoardGroups; ++g) {
    main->ClipBoardName[g] = "new group " + std::to_string(g);
    for (int i = 0; i < kClipBoardTextsPerGroup; ++i)
      main->ClipBoardText[g][i] = "new text " + std::to_string(g * 100 + i);
  }
  main->UserDataChanged = main->SettingChanged = main->ClipBoardChanged = 1;
}

// Every file under `dir` with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[entry.path().string()] = data_testing::ReadBytes(entry.path().string());
  return files;
}

int steps_left = 0;
void KillAtStep(FileStep, const std::string&) {
  if (--steps_left == 0) ::raise(SIGKILL);
}

class CrashSafeSaveTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    main_.DataPath = DataDir();
    EnsurePrivateFolder(DataDir());
  }

  // What the stores hold now, read through the real loader.
  CMainData Reload() {
    CMainData loaded;
    CRegRead::GetRegData(&loaded, &data_, RegLoad::kReadOnly);
    return loaded;
  }

  // Every item is as before or as after the save; a profile deleted by the
  // save may only be gone once the others are all written.
  void ExpectBeforeOrAfter(const CMainData& loaded, const CMainData& before, const CMainData& after,
                           const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(loaded.UserNumber == before.UserNumber || loaded.UserNumber == after.UserNumber)
        << "profiles: " << loaded.UserNumber + 1;
    for (int slot = 0; slot <= loaded.UserNumber; ++slot) {
      EXPECT_TRUE(SameProfile(loaded.User[slot], before.User[slot]) ||
                  SameProfile(loaded.User[slot], after.User[slot]))
          << "profile " << slot << " is neither the old nor the new one";
    }
    if (loaded.UserNumber == after.UserNumber) {
      for (int slot = 0; slot <= loaded.UserNumber; ++slot) {
        EXPECT_TRUE(SameProfile(loaded.User[slot], after.User[slot]))
            << "profile " << slot << " is old though the deletion after the rewrite happened";
      }
    }
    EXPECT_TRUE(loaded.ClipBoardName == before.ClipBoardName ||
                loaded.ClipBoardName == after.ClipBoardName)
        << "group names are mixed or lost";
    EXPECT_TRUE(loaded.ClipBoardText == before.ClipBoardText ||
                loaded.ClipBoardText == after.ClipBoardText)
        << "standard texts are mixed or lost";
  }
};

TEST_F(CrashSafeSaveTest, KilledAtAnyStepOfTheSaveLosesNothing) {
  CMainData before = main_;
  OldState(&before);
  ASSERT_TRUE(CRegWrite::SetRegData(&before, &data_));
  ASSERT_TRUE(CRegWrite::SetAppVer("251"));  // group names are read from 2.3.1 on
  const auto old_files = Files(home_);
  CMainData after = before;
  NewState(&after);

  int kills = 0;
  bool finished = false;
  for (int step = 1; !finished && step < 500; ++step) {
    // Back to the old stores, temporary files of the last kill included.
    std::filesystem::remove_all(home_);
    for (const auto& [path, bytes] : old_files) data_testing::WriteBytes(path, bytes);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      steps_left = step;
      SetFileStepHook(KillAtStep);
      CMainData saving = after;
      ::_exit(CRegWrite::SetRegData(&saving, &data_) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed by itself";
      finished = true;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ++kills;
    }
    ExpectBeforeOrAfter(Reload(), before, after, "killed at step " + std::to_string(step));
    if (HasFailure()) return;
  }
  ASSERT_TRUE(finished);
  // Two profile files, a removal, the settings file and the clipboard file.
  EXPECT_GE(kills, 2 * 6 + 1 + 6 + 6);
  const CMainData saved = Reload();
  EXPECT_EQ(saved.UserNumber, 1);
  EXPECT_TRUE(SameProfile(saved.User[0], after.User[0]));
  EXPECT_EQ(saved.ClipBoardText, after.ClipBoardText);
  RecordProperty("kill_points", kills);
}

// A small tmpfs mounted over the test's home; tests skip where mounting is
// not allowed (no root, no CAP_SYS_ADMIN, a restricted container).
class MountedHomeTest : public CrashSafeSaveTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    if (::mount("tmpfs", home_.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                   << "); full-disk and read-only saves not checked";
    mounted_ = true;
    main_.DataPath = DataDir();
    EnsurePrivateFolder(DataDir());
    before_ = main_;
    OldState(&before_);
    ASSERT_TRUE(CRegWrite::SetRegData(&before_, &data_));
    ASSERT_TRUE(CRegWrite::SetAppVer("251"));
    old_files_ = Files(home_);
    after_ = before_;
    NewState(&after_);
    // Longer texts, so the new files need more room than the old ones held.
    for (auto& group : after_.ClipBoardText)
      for (std::string& text : group) text += std::string(250, 'n');
  }
  void TearDown() override {
    if (mounted_) ::umount2(home_.c_str(), MNT_DETACH);
    StorageTest::TearDown();
  }

  bool mounted_ = false;
  CMainData before_, after_;
  std::map<std::string, std::string> old_files_;
};

TEST_F(MountedHomeTest, FullDiskFailsTheSaveAndKeepsEveryFile) {
  // Fill what is left of the disk.
  const std::string filler = home_ + "filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
  auto expected = old_files_;
  expected[filler] = data_testing::ReadBytes(filler);

  EXPECT_FALSE(CRegWrite::SetRegData(&after_, &data_));
  EXPECT_EQ(Files(home_), expected) << "a file changed, or a temporary file was left behind";
  ExpectBeforeOrAfter(Reload(), before_, before_, "after the failed save");
}

TEST_F(MountedHomeTest, ReadOnlyFolderFailsTheSaveAndKeepsEveryFile) {
  ASSERT_EQ(::mount("tmpfs", home_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0)
      << std::strerror(errno);
  EXPECT_FALSE(CRegWrite::SetRegData(&after_, &data_));
  EXPECT_EQ(Files(home_), old_files_);
  ExpectBeforeOrAfter(Reload(), before_, before_, "after the failed save");
}

}  // namespace
}  // namespace kakikomi
