// The remembered corrections on disk: owner-only, replaced whole, never
// lost to a killed save or to a second program saving at the same time, and
// a damaged file set aside without stopping anything.
#include "engine/data/correction_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/safe_file.h"
#include "tests/data/test_home.h"

namespace kakikomi {
namespace {

using data_testing::StorageTest;

RememberedControl Box(const char* name, const char* item, const char* format) {
  return {{name, 0, -1}, false, {item, format}};
}
RememberedControl Cleared(int place) { return {{"", 0, place}, true, {}}; }

TEST(CorrectionSiteTest, PageAddressToSite) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://Example.JP:443/entry/form.php?id=3#top", "https://example.jp/entry/form.php"},
      {"http://127.0.0.1:8080/a/b.html", "http://127.0.0.1:8080/a/b.html"},
      {"http://example.jp:80", "http://example.jp/"},
      {"https://user:secret@example.jp/x", "https://example.jp/x"},
      {"HTTP://[::1]:8080/p", "http://[::1]:8080/p"},
      {"file:///home/u/%E5%BF%9C%E5%8B%9F.html", "file:///home/u/%E5%BF%9C%E5%8B%9F.html"},
      {"about:blank", ""},
      {"javascript:alert(1)", ""},
      {"data:text/html,<form>", ""},
      {"https:///nohost", ""},
      {"", ""},
  };
  for (const auto& [url, site] : cases) EXPECT_EQ(CorrectionSiteOf(url), site) << url;
}

class CorrectionStoreTest : public StorageTest {};

TEST_F(CorrectionStoreTest, RemembersReplacesAndForgets) {
  EXPECT_TRUE(CorrectionStore::Load()->sites.empty());
  const std::string form = "https://example.jp/form";
  ASSERT_TRUE(CorrectionStore::Remember(form, {Box("kana", "SeiKana", "hiragana"), Cleared(4)}));
  ASSERT_TRUE(CorrectionStore::Remember("https://other.jp/", {Box("zip", "ZipUpper", "text")}));
  // A second correction of the same box replaces the first; a forgotten box goes.
  ASSERT_TRUE(CorrectionStore::Remember(form, {Box("kana", "SeiKana", "katakana")},
                                        {ControlKey{"", 0, 4}}));

  std::shared_ptr<const CorrectionBook> book = CorrectionStore::Load();
  ASSERT_EQ(book->sites.size(), 2u);
  EXPECT_EQ(book->sites.back().site, form);  // the one corrected last comes last
  ASSERT_EQ(book->Find(form)->controls.size(), 1u);
  EXPECT_EQ(book->Find(form)->controls[0].form, (ItemForm{"SeiKana", "katakana"}));

  EXPECT_EQ(data_testing::Mode(CorrectionStore::Path()), 0600);
  EXPECT_EQ(data_testing::Mode(DataDir()), 0700);
  // Item names and forms only: no profile value is in the file.
  const std::string bytes = data_testing::ReadBytes(CorrectionStore::Path());
  EXPECT_EQ(bytes.find("やまだ"), std::string::npos);
  EXPECT_NE(bytes.find("\"SeiKana\""), std::string::npos);

  EXPECT_TRUE(CorrectionStore::Forget(form));
  EXPECT_FALSE(CorrectionStore::Forget(form));
  EXPECT_EQ(CorrectionStore::Load()->sites.size(), 1u);
  EXPECT_TRUE(CorrectionStore::ForgetAll());
  EXPECT_TRUE(CorrectionStore::Load()->sites.empty());
}

TEST_F(CorrectionStoreTest, DamagedStoreIsSetAsideWithOneLine) {
  const std::string path = CorrectionStore::Path();
  for (const char* damaged :
       {"{\"format\": 1, \"sites\": [{\"site\": \"x\"", "null", "{\"format\": 2, \"sites\": []}",
        "{\"format\": 1, \"sites\": [{\"site\": \"https://a.jp/\", \"controls\": [{\"item\": "
        "\"SeiKana\"}]}]}"}) {
    SCOPED_TRACE(damaged);
    data_testing::WriteBytes(path, damaged);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(CorrectionStore::Load()->sites.empty());
    EXPECT_TRUE(CorrectionStore::Load()->sites.empty());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(data_testing::Exists(path));
    EXPECT_EQ(data_testing::ReadBytes(path + ".damaged"), damaged);
  }
  // The next correction starts a sound store.
  ASSERT_TRUE(CorrectionStore::Remember("https://a.jp/", {Box("kana", "SeiKana", "katakana")}));
  EXPECT_EQ(CorrectionStore::Load()->sites.size(), 1u);
}

int steps_left = 0;
void KillAtStep(FileStep, const std::string&) {
  if (--steps_left == 0) ::raise(SIGKILL);
}

TEST_F(CorrectionStoreTest, KilledSaveLeavesTheOldStoreOrTheNew) {
  const std::string site = "https://example.jp/form";
  ASSERT_TRUE(CorrectionStore::Remember(site, {Box("kana", "SeiKana", "hiragana")}));
  const std::string old_bytes = data_testing::ReadBytes(CorrectionStore::Path());
  bool finished = false;
  for (int step = 1; !finished && step < 20; ++step) {
    data_testing::WriteBytes(CorrectionStore::Path(), old_bytes);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      steps_left = step;
      SetFileStepHook(KillAtStep);
      ::_exit(CorrectionStore::Remember(site, {Box("kana", "SeiKana", "katakana")}) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::shared_ptr<const CorrectionBook> book = CorrectionStore::Load();
    ASSERT_NE(book->Find(site), nullptr) << "lost at step " << step;
    const std::string format = book->Find(site)->controls.at(0).form.format;
    EXPECT_TRUE(format == "hiragana" || format == "katakana");
    if (finished) {
      EXPECT_EQ(format, "katakana");
    }
  }
  EXPECT_TRUE(finished);
}

// The quick-input host and the main program may save at the same moment:
// each keeps what the other wrote.
TEST_F(CorrectionStoreTest, SavesAtTheSameTimeKeepEachOthersCorrections) {
  constexpr int kWriters = 6;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < 10; ++i)
        ok = CorrectionStore::Remember("https://site" + std::to_string(w) + ".jp/", {Cleared(i)}) &&
             ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::shared_ptr<const CorrectionBook> book = CorrectionStore::Load();
  ASSERT_EQ(book->sites.size(), static_cast<size_t>(kWriters));
  for (const RememberedSite& site : book->sites) EXPECT_EQ(site.controls.size(), 10u) << site.site;
}

}  // namespace
}  // namespace kakikomi
