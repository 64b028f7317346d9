// What the stand-alone model reads as a control's statements: its labels as
// a browser associates them, and the attributes the signals read.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/sjis_text.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

using dom_testing::ParsePage;

// The statements of the first form's control named `name`.
ControlStatements StatementsOf(const std::string& html, const std::string& name) {
  // Wrapping the fragment in a form puts its controls in the document's first form, which is the
  // only one searched; controls outside it cannot be found by name.
  auto document = ParsePage("<form>" + html + "</form>");
  HtmlForm* form = document->Form(0);
  // The first control with the name wins, so a case that repeats a name is checked against its
  // earliest control.
  for (int j = 0; j < form->Length(); ++j)
    if (form->Item(j)->Name() == name) return form->Item(j)->Statements();
  // ADD_FAILURE records the failure but lets the test go on; the empty statements returned make
  // the comparisons that follow fail as well, rather than touching a null control.
  ADD_FAILURE() << "no control " << name;
  return {};
}

// One row of the label table: its name is the trace printed on failure, and the expected texts are
// UTF-8 with an empty string meaning no text at all.
struct LabelCase {
  const char* name;
  const char* html;
  const char* label;        // of the control named "x"
  const char* labelled_by;  // likewise
};

TEST(ControlStatementsTest, LabelsAreAssociatedAsTheBrowserDoes) {
  const LabelCase cases[] = {
      {"for= names the control", "<label for=i>お名前</label><input id=i name=x>", "お名前", ""},
      {"a wrapping label labels its first control",
       "<label>電話 <input name=x> <input name=y></label>", "電話", ""},
      {"for= wins over wrapping", "<label for=o>住所 <input name=x></label><input id=o name=o>", "",
       ""},
      {"for= naming a non-control labels nothing, not even what it wraps",
       "<label for=d>姓 <input name=x></label><div id=d></div>", "", ""},
      {"the first element of an id is the one named",
       "<label for=i>一</label><span id=i></span><input id=i name=x>", "", ""},
      {"two labels join in tree order",
       "<label for=i>メール</label><input id=i name=x><label for=i>確認</label>", "メール 確認",
       ""},
      {"option lists and scripts are no label text",
       "<label>都道府県<select name=s><option>東京都</option></select><script>x()</script>"
       "</label><input name=x>",
       "", ""},
      {"white space and no-break spaces collapse",
       "<label for=i>\n  ご&nbsp;住所 \t</label><input id=i name=x>", "ご 住所", ""},
      {"a hidden input is not labelable",
       "<label for=h>秘密</label><input type=hidden id=h name=x>", "", ""},
      {"aria-labelledby in its own order, unknown ids passed over",
       "<span id=b>（セイ）</span><span id=a>フリガナ</span>"
       "<input name=x aria-labelledby='a nothing b'>",
       "", "フリガナ （セイ）"},
  };
  // SCOPED_TRACE attaches the case name to every failure inside this iteration; EXPECT_EQ alone
  // would not say which row broke.
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlStatements stated = StatementsOf(c.html, "x");
    // The statements hold CP932 bytes, so they are converted to UTF-8 before being compared with
    // the UTF-8 literals above.
    EXPECT_EQ(SjisToUtf8(stated.label), c.label);
    EXPECT_EQ(SjisToUtf8(stated.labelled_by), c.labelled_by);
  }
}

// A control's row heading comes only from the innermost cell holding it: the nearest <dt> before a
// <dd>, or the nearest <th> before a <td> in the same row, and nothing when that innermost cell
// has no such heading.
TEST(ControlStatementsTest, RowHeadingIsTheHeadingCellOfTheInnermostRow) {
  const struct {
    const char* name;
    const char* html;
    const char* heading;  // of the control named "x"
  } cases[] = {
      {"a <dd> is headed by the nearest <dt> before it",
       "<dl><dt>お名前</dt><dd>…</dd><dt>ご住所<select><option>東京都</select></dt>"
       "<dd><div><input name=x></div></dd></dl>",
       "ご住所"},
      {"a <td> by the nearest <th> before it in its row",
       "<table><tr><th>電話</th><td>-</td><th>FAX</th><td><input name=x></td></tr></table>", "FAX"},
      {"a column heading in another row heads nothing",
       "<table><tr><th>住所</th></tr><tr><td><input name=x></td></tr></table>", ""},
      {"the innermost cell decides, heading or not",
       "<dl><dt>住所</dt><dd><table><tr><td><input name=x></td></tr></table></dd></dl>", ""},
      {"a control in no cell has none", "<dt>住所</dt><input name=x>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SjisToUtf8(StatementsOf(c.html, "x").row_heading), c.heading);
  }
}

// Attribute texts are read with their edges trimmed but their inner spacing kept, except the class
// list, whose runs of spaces become one; a bare readonly sets read_only.
TEST(ControlStatementsTest, AttributesAreReadAsWritten) {
  const ControlStatements stated = StatementsOf(
      "<input name=x aria-label=' 郵便番号 ' placeholder='例） 123-4567' title='半角数字'"
      " autocomplete='shipping postal-code' class='p-postal-code  wide' pattern='\\d{3} ?-?\\d{4}'"
      " inputmode=numeric readonly>",
      "x");
  // The leading and trailing spaces of the aria-label are dropped.
  EXPECT_EQ(SjisToUtf8(stated.aria_label), "郵便番号");
  EXPECT_EQ(SjisToUtf8(stated.placeholder), "例） 123-4567");
  EXPECT_EQ(SjisToUtf8(stated.title), "半角数字");
  EXPECT_EQ(stated.autocomplete, "shipping postal-code");
  // The double space between the two class names collapses to one.
  EXPECT_EQ(stated.class_names, "p-postal-code wide");
  EXPECT_EQ(stated.pattern, "\\d{3} ?-?\\d{4}");  // a pattern keeps its spaces
  EXPECT_EQ(stated.input_mode, "numeric");
  EXPECT_TRUE(stated.read_only);

  // A control without these attributes reads as an empty placeholder and false read_only.
  const ControlStatements plain = StatementsOf("<textarea name=x></textarea>", "x");
  EXPECT_EQ(plain.placeholder, "");
  EXPECT_FALSE(plain.read_only);
}

}  // namespace
}  // namespace kakikomi
