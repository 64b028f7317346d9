// Pages at and past the sizes the model is built for: thousands of
// controls, a hundred frames, a select of ten thousand options, nesting at
// the model's limit, label text made of nothing but separators or of "<"
// without ">". Each is filled through the whole engine without a crash, and
// a limit refuses the page in one line. (How the time grows with the page is
// measured in the benchmarks, not here.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "engine/core/cdata.h"
#include "engine/core/form_input_eng.h"
#include "engine/data/profile_json.h"
#include "engine/data/reg_read.h"
#include "engine/dom/filled_page.h"
#include "engine/dom/standalone_document.h"
#include "tests/data/test_home.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

using dom_testing::ScratchFolder;

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Page(const std::string& body) {
  return "<html><head><meta charset=utf-8></head><body>" + body + "</body></html>";
}

// Entry-form rows, kinds taking turns, then page text up to `bytes`.
std::string EntryForm(int controls, size_t bytes) {
  static const char* kLabels[] = {"お名前",   "フリガナ",       "郵便番号", "ご住所",
                                  "電話番号", "メールアドレス", "生年月日", "ご職業"};
  std::string form = "<form><table>";
  for (int i = 0; i < controls; ++i)
    form += std::string("<tr><td>") + kLabels[i % 8] + "</td><td><input type=text name=c" +
            std::to_string(i) + "></td></tr>\n";
  form += "</table></form>";
  const std::string text = "<p>当選者の発表は賞品の発送をもってかえさせていただきます。</p>\n";
  return Page(form + Repeat(text, bytes > form.size() ? (bytes - form.size()) / text.size() : 0));
}

class StressPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFormInputEng::ReadData(&dictionary_);
    std::string error;
    ASSERT_TRUE(ReadProfileJson(
        data_testing::ReadBytes(HAKOBUNE_SOURCE_DIR "/examples/profile.json"), &main_, &error))
        << error;
    filled_ = std::make_unique<CData>(dictionary_);
    CRegRead::GetPrivateData(&main_, 0, filled_.get());
    CRegRead::SetPrivateData(&main_, 0, filled_.get());
    CRegRead::SetSetting(&main_, filled_.get());
  }

  // Loads the page file and fills it.
  void Fill(const std::string& path, std::shared_ptr<StandaloneDocument>* loaded = nullptr) {
    std::string error;
    std::shared_ptr<StandaloneDocument> page = StandaloneDocument::Load(path, &error);
    EXPECT_TRUE(page) << error;
    if (!page) return;
    StandaloneView view(page);
    auto fill = std::make_unique<CData>(*filled_);
    CFormInputEng::Main(&view, fill.get());
    SerializeFilledPage(*page);
    if (loaded) *loaded = page;
  }

  FakeClock clock_;
  ScopedClock scoped_clock_{&clock_};
  CData dictionary_;
  CMainData main_;
  std::unique_ptr<CData> filled_;
  ScratchFolder folder_;
};

TEST_F(StressPagesTest, LargePagesAreFilledWhole) {
  std::shared_ptr<StandaloneDocument> page;
  const struct {
    const char* name;
    std::string html;
    int controls;  // in the first form
  } cases[] = {
      {"5 000 controls", EntryForm(5000, 0), 5000},
      {"10 000 options in one select",
       Page("<form>都道府県<select name=pref>" + Repeat("<option value=1>選択肢</option>", 10000) +
            "</select><input name=a></form>"),
       2},
      {"nesting at the model's limit",
       Page("<form>" + Repeat("<div>", 1000) + "お名前<input name=x>" + Repeat("</div>", 1000) +
            "</form>"),
       1},
      {"runs of separators and < without >",
       Page("<form>" + Repeat("：", 100000) + "お名前<input name=a>" + Repeat("-", 100000) +
            "<input name=b>" + Repeat("<", 50000) + "メール<input name=c>" + Repeat("< a", 50000) +
            "</form>"),
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(folder_.Write("page.html", c.html), &page);
    ASSERT_TRUE(page);
    ASSERT_GE(page->FormCount(), 1);
    EXPECT_EQ(page->Form(0)->Length(), c.controls);
  }
}

TEST_F(StressPagesTest, AHundredFramesAreLoadedAndNoMore) {
  std::string frameset = "<html><frameset>";
  for (int i = 0; i < 101; ++i) {
    folder_.Write("f" + std::to_string(i) + ".html",
                  Page("<form>メールアドレス<input name=mail" + std::to_string(i) + "></form>"));
    frameset += "<frame src=f" + std::to_string(i) + ".html>";
  }
  std::shared_ptr<StandaloneDocument> page;
  Fill(folder_.Write("frames.html", frameset + "</frameset></html>"), &page);
  ASSERT_TRUE(page);
  const auto frames = page->EmbeddedObjects();
  ASSERT_EQ(frames.size(), 101u);
  int with_document = 0;
  for (const EmbeddedObject& frame : frames) with_document += frame.document != nullptr;
  EXPECT_EQ(with_document, 100);
  EXPECT_FALSE(frames.back().document) << "the frame past the limit has no document";
}

TEST_F(StressPagesTest, NestingPastTheLimitIsRefusedInOneLine) {
  const std::string path =
      folder_.Write("deep.html", Page("<form>" + Repeat("<div>", 2000) + "<input name=x></form>"));
  std::string error;
  EXPECT_FALSE(StandaloneDocument::Load(path, &error));
  EXPECT_EQ(error, path + ": markup nested more than 1024 levels deep");
}

}  // namespace
}  // namespace kakikomi
