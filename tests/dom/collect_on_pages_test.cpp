// The page element table collected from parsed pages, so that the table
// meets the controls as a browser lists them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/page_element_table.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class CollectOnPagesTest : public ::testing::Test {
 protected:
  CollectOnPagesTest() { CFormInputEng::ReadData(data_.get()); }

  std::unique_ptr<PageElementTable> Collect(const std::string& html) {
    auto table = std::make_unique<PageElementTable>();
    table->Collect(*data_, dom_testing::ParsePage(html));
    return table;
  }

  // The kind codes of the collected positions, up to the end mark.
  static std::string Kinds(const PageElementTable& table) {
    std::string out;
    for (int i = 0; table.ElementKinds[i] != kKindEnd; ++i)
      out += std::to_string(table.ElementKinds[i]);
    return out;
  }

  std::unique_ptr<CData> data_ = std::make_unique<CData>();
};

TEST_F(CollectOnPagesTest, NoKindHasALimitOfItsOwn) {
  auto texts =
      Collect("<table><form>" + Repeat("<tr><td><input name=t></td></tr>", 59) + "</form></table>");
  EXPECT_EQ(texts->TextCount, 59);
  EXPECT_EQ(texts->PositionCount, 59);

  auto selects = Collect("<form>" + Repeat("<select name=s></select>", 70) + "</form>");
  EXPECT_EQ(selects->SelectCount, 70);
  EXPECT_EQ(selects->PositionCount, 70);
}

TEST_F(CollectOnPagesTest, KindsFollowTheReportedTypes) {
  // Hidden takes no position, submit takes kind 6, an image button is not
  // one of the form's elements; types in any letter case are reported in
  // lower case, so "Text" is a text box and "RADIO" a radio button. A date
  // box takes typed text as a text box does.
  auto table = Collect(
      "<form><input type=hidden name=h><input type=Text name=a><input type=RADIO name=r>"
      "<input type=image src=go.gif><select name=s></select><textarea name=t></textarea>"
      "<input type=PassWord name=p><input type=tel name=tel><input type=checkbox name=c>"
      "<input type=email name=m><input type=submit><input type=reset><input type=date name=d>"
      "<button>b</button></form><input name=outside>");
  EXPECT_EQ(Kinds(*table), "103458276611");
  EXPECT_EQ(table->TextNames[0], "a");
  EXPECT_EQ(table->TextNames[1], "d");
  EXPECT_EQ(table->KindIndex[9], -1);
  // The box outside every form comes after the forms, in a group of its own.
  EXPECT_EQ(table->TextNames[2], "outside");
  EXPECT_EQ(table->ElementForms[11], kNoForm);
  EXPECT_EQ(table->ElementNumbers[11], 0);
}

TEST_F(CollectOnPagesTest, PositionsContinueAcrossMisnestedFormsUpToTheLimit) {
  auto table = Collect(
      "<table><form><tr><td><input name=a></td></tr></form></table>"
      "<table><form><tr><td><input name=b><input type=submit></td></tr></form></table>");
  EXPECT_EQ(Kinds(*table), "116");
  EXPECT_EQ(table->TextNames[1], "b");

  // More controls than the table holds: positions stop at its limit, the
  // rest are counted, the walk does not crash.
  auto many =
      Collect("<form>" + Repeat("<input type=checkbox name=c>", 1200) +
              Repeat("<input type=button>", 9000) + "</form>" + Repeat("<input name=late>", 300));
  EXPECT_EQ(many->CheckboxCount, 1200);
  EXPECT_EQ(many->PositionCount, kMostControls);
  EXPECT_EQ(many->ElementKinds[kMostControls], kKindEnd);
  EXPECT_EQ(many->UncollectedCount, 500);
  EXPECT_EQ(many->TextCount, 0);
}

}  // namespace
}  // namespace kakikomi
