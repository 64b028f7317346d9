// Controls a page file hides by its markup alone: the stand-alone model
// reports them hidden, so that no fill writes into them.
#include <gtest/gtest.h>

#include <string>

#include "engine/dom/standalone_document.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

using dom_testing::ParsePage;

TEST(MarkupVisibilityTest, TheMarkupHidesWhatABrowserWouldNotShow) {
  const struct {
    const char* markup;  // the page's form; its first control is asked about
    bool hidden;
  } cases[] = {
      {"<input name=a>", false},
      {"<input name=a style='display:none'>", true},
      {"<div style='DISPLAY : None !important'><p><input name=a></div>", true},
      {"<input name=a hidden>", true},
      {"<p hidden style='display:block'><input name=a></p>", false},
      {"<input name=a style='visibility:hidden'>", true},
      {"<p style='visibility:collapse'><input name=a></p>", true},
      {"<p style='visibility:hidden'><span style='visibility:visible'><input name=a></span></p>",
       false},
      {"<p style='color:red; display:none; display:inline'><input name=a></p>", false},
      // A box hidden behind its label, which shows, is the label's button.
      {"<label><input type=radio name=a style='display:none'>男性</label>", false},
      {"<input type=checkbox name=a id=c style='display:none'><label for=c>同意する</label>",
       false},
      {"<input type=checkbox name=a id=c style='display:none'><label for=c hidden>同意</label>",
       true},
      {"<div hidden><label><input type=radio name=a>男性</label></div>", true},
      // A text box is never shown by a label.
      {"<label>お名前<input name=a style='display:none'></label>", true},
  };
  for (const auto& c : cases) {
    auto document =
        ParsePage(std::string("<html><body><form>") + c.markup + "</form></body></html>");
    ASSERT_GE(document->FormCount(), 1) << c.markup;
    EXPECT_EQ(document->Form(0)->Item(0)->Hidden(), c.hidden) << c.markup;
  }
}

}  // namespace
}  // namespace kakikomi
