// Place marks: the body text the engine walks marks each control's tag with
// the place the model gives that control, counted in tree order over the
// body's input, select and textarea elements; template content counts for
// nothing. The live page counts the same way (extension/content.js).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/place_mark.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

using dom_testing::ParsePage;

TEST(ControlPlacesTest, EachControlTagCarriesItsControlsPlace) {
  auto document = ParsePage(
      "<meta charset=utf-8><input name=before>"
      "<form><template><input name=t></template><input type=hidden name=h>"
      "<select name=s><option>a</select><textarea name=memo></textarea></form>"
      "<button name=b></button><input>");
  const std::string text = WithoutPlaceMarks(document->BodyInnerHtmlWithPlaces(), true);
  EXPECT_EQ(text,
            "<INPUT@0 name=before><FORM><TEMPLATE><INPUT name=t></TEMPLATE>"
            "<INPUT@1 type=hidden name=h><SELECT@2 name=s><OPTION>a</OPTION></SELECT>"
            "<TEXTAREA@3 name=memo></TEXTAREA></FORM><BUTTON name=b></BUTTON><INPUT@4>");
  // The plain text stays as Internet Explorer wrote it.
  EXPECT_EQ(WithoutPlaceMarks(document->BodyInnerHtmlWithPlaces()), document->BodyInnerHtml());

  HtmlForm* form = document->Form(0);
  ASSERT_EQ(form->Length(), 3);
  EXPECT_EQ(form->Item(0)->Place(), 1);
  EXPECT_EQ(form->Item(2)->Place(), 3);
  HtmlForm* unowned = document->UnownedControls();
  ASSERT_EQ(unowned->Length(), 3);
  EXPECT_EQ(unowned->Item(0)->Place(), 0);
  EXPECT_EQ(unowned->Item(1)->Place(), -1);  // a button has no tag the engine walks
  EXPECT_EQ(unowned->Item(2)->Place(), 4);
}

TEST(ControlPlacesTest, MarksAreTakenOutOfTagsWhole) {
  struct Case {
    std::string tag;
    int place;
    std::string left;
  };
  const std::string m(1, kPlaceMark);
  const Case cases[] = {
      {"<INPUT" + m + "12 name=a>", 12, "<INPUT name=a>"},
      {"<SELECT" + m + "0>", 0, "<SELECT>"},
      {"<TEXTAREA" + m + "7 readOnly>", 7, "<TEXTAREA readOnly>"},
      {"<INPUT name=a>", -1, "<INPUT name=a>"},
      {"<INPUT name=" + m + "3>", -1, "<INPUT name=" + m + "3>"},  // not after the tag name
      {"<INPUT" + m + ">", -1, "<INPUT" + m + ">"},                // no number
      {"", -1, ""},
  };
  for (const Case& c : cases) {
    std::string tag = c.tag;
    EXPECT_EQ(TakePlaceMark(tag), c.place) << c.tag;
    EXPECT_EQ(tag, c.left);
  }
}

}  // namespace
}  // namespace kakikomi
