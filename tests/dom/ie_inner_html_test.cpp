/*
 * Checks the serializer that writes the body's inner HTML the way Internet Explorer wrote it:
 * upper-case tags, IE's attribute spellings, bare values where it left them bare. Expected text is
 * compared with markup run through ParsePage and, for selects, with DomNode trees built by hand in
 * the shape Chromium holds them, and both routes must give the same text. Further tests push a
 * chain of 100000 nodes through SerializeInnerHtml, compare the piecewise CP932 writer with
 * converting the whole UTF-8 result, and check that PageElementTable's annotated page text lists
 * every collected control in page order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/cdata.h"
#include "engine/core/form_input_eng.h"
#include "engine/core/label_extraction.h"
#include "engine/core/page_element_table.h"
#include "engine/dom/dom_node.h"
#include "engine/dom/standalone_document.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

using dom_testing::ParsePage;

// The body comes back as CP932, so it is converted to UTF-8 for comparison with the UTF-8 literals
// in the cases.
std::string BodyHtml(const std::string& body) {
  return SjisToUtf8(ParsePage("<html><body>" + body + "</body></html>")->BodyInnerHtml());
}

// One serializing case: a name for the failure message, body markup, and the inner HTML expected
// from it.
struct SerialiseCase {
  const char* name;
  const char* body;
  const char* inner_html;
};

// The expected texts show the rules the serializer keeps: IE's camel-cased attribute names such as
// maxLength and rowSpan, boolean attributes written bare, a TBODY inserted into tables, and &quot;
// for double quotes inside quoted values.
TEST(IeInnerHtmlTest, WritesTagsAndAttributesAsInternetExplorerDid) {
  const SerialiseCase cases[] = {
      {"text input with quoted and plain values",
       "<input type=\"text\" name=\"name1\" size=\"20\" maxlength=\"30\" value=\"山田 太郎\">",
       "<INPUT type=text name=name1 size=20 maxLength=30 value=\"山田 太郎\">"},
      {"boolean attribute bare, type as the browser reports it",
       "<input type=TEXT readonly=readonly name=k><input type=Foo name=x>",
       "<INPUT type=text readOnly name=k><INPUT type=text name=x>"},
      {"input without a type stays without one", "<input name=n>", "<INPUT name=n>"},
      {"table cells with IE's attribute spellings",
       "<table cellpadding=2><tr><td rowspan=\"2\" colspan=3 nowrap valign=top>x</td></tr></table>",
       "<TABLE cellPadding=2><TBODY><TR><TD rowSpan=2 colSpan=3 noWrap vAlign=top>x</TD></TR>"
       "</TBODY></TABLE>"},
      {"select with its options",
       "<select name=sex><option value=\"\">--<option value=1 selected>男</select>",
       "<SELECT name=sex><OPTION value=\"\">--</OPTION><OPTION value=1 selected>男</OPTION>"
       "</SELECT>"},
      {"entities in text", "a&nbsp;b &amp; &lt;c&gt; \"d\"", "a&nbsp;b &amp; &lt;c&gt; \"d\""},
      {"comments and scripts as written", "<!-- note --><script>if (a < b) x = \"<b>\";</script>",
       "<!-- note --><SCRIPT>if (a < b) x = \"<b>\";</SCRIPT>"},
      {"image with size and alt",
       "<img src=\"img/a.gif\" width=\"100\" height=\"30\" alt=\"氏名\">",
       "<IMG src=\"img/a.gif\" width=100 height=30 alt=\"氏名\">"},
      {"quotes and ampersands inside values", "<input name=q value='say \"hi\" &amp; go'>",
       "<INPUT name=q value=\"say &quot;hi&quot; &amp; go\">"},
      {"textarea content escaped", "<textarea name=t>a<b</textarea>",
       "<TEXTAREA name=t>a&lt;b</TEXTAREA>"},
      {"noscript kept as its text", "<noscript><img src=\"x.gif?a=1&amp;b=2\"></noscript>",
       "<NOSCRIPT><img src=\"x.gif?a=1&amp;b=2\"></NOSCRIPT>"},
      {"line breaks and paragraphs", "<p>a<br>b</p><div>c</div>", "<P>a<BR>b</P><DIV>c</DIV>"},
  };
  // The case name is streamed into the message so that a mismatch says which markup produced it.
  for (const SerialiseCase& c : cases) EXPECT_EQ(BodyHtml(c.body), c.inner_html) << c.name;
}

// Trees built by hand in the shape today's Chromium parses a select into:
// it keeps any markup inside a select and its options, which the stand-alone
// parser drops.
std::unique_ptr<DomNode> Text(const char* text) {
  // A text node holding the given UTF-8 text and no children.
  auto node = std::make_unique<DomNode>();
  node->type = DomNode::Type::kText;
  node->text = text;
  return node;
}
// An element with the given tag, attributes and children; its type is left at DomNode's default.
std::unique_ptr<DomNode> El(const char* tag,
                            std::vector<std::pair<std::string, std::string>> attributes,
                            std::vector<std::unique_ptr<DomNode>> children = {}) {
  auto node = std::make_unique<DomNode>();
  node->tag = tag;
  node->attributes = std::move(attributes);
  node->children = std::move(children);
  return node;
}
// A braced list cannot hold move-only unique_ptrs, since its elements are const, so the fold
// expression moves each argument into the vector one by one.
template <typename... Nodes>
std::vector<std::unique_ptr<DomNode>> Children(Nodes... nodes) {
  std::vector<std::unique_ptr<DomNode>> out;
  (out.push_back(std::move(nodes)), ...);
  return out;
}

// Each case holds a unique_ptr, so the array cannot be const, and the loop takes cases by
// non-const reference to move each tree out.
TEST(IeInnerHtmlTest, MarkupInsideSelectsIsWrittenAsInternetExplorerParsedIt) {
  struct Case {
    const char* name;
    const char* markup;
    std::unique_ptr<DomNode> browser_tree;  // the select as Chromium holds it
    const char* inner_html;
  };
  Case cases[] = {
      {"icon inside an option",
       "<select name=c><option>すべての商品<i class=\"fa fa-angle-down\"></i></option>"
       "<option>新作</select>",
       El("select", {{"name", "c"}},
          Children(El("option", {},
                      Children(Text("すべての商品"), El("i", {{"class", "fa fa-angle-down"}}))),
                   El("option", {}, Children(Text("新作"))))),
       "<SELECT name=c><OPTION>すべての商品</OPTION><OPTION>新作</OPTION></SELECT>"},
      {"elements around and between options",
       "<select name=s><div><option>a</option></div><span>t</span><hr><option>b</select>",
       El("select", {{"name", "s"}},
          Children(El("div", {}, Children(El("option", {}, Children(Text("a"))))),
                   El("span", {}, Children(Text("t"))), El("hr", {}),
                   El("option", {}, Children(Text("b"))))),
       "<SELECT name=s><OPTION>a</OPTION>t<OPTION>b</OPTION></SELECT>"},
      {"markup in an option of a group",
       "<select name=s><optgroup label=g><option>a<b>x</b>c</optgroup></select>",
       El("select", {{"name", "s"}},
          Children(
              El("optgroup", {{"label", "g"}},
                 Children(El("option", {},
                             Children(Text("a"), El("b", {}, Children(Text("x"))), Text("c"))))))),
       "<SELECT name=s><OPTGROUP label=g><OPTION>axc</OPTION></OPTGROUP></SELECT>"},
      {"the browser's copy of the chosen option is no page text",
       "<select name=s><button><selectedcontent></selectedcontent></button>"
       "<option selected>q<span>r</span></select>",
       El("select", {{"name", "s"}},
          Children(El("button", {},
                      Children(El("selectedcontent", {},
                                  Children(Text("q"), El("span", {}, Children(Text("r"))))))),
                   El("option", {{"selected", ""}},
                      Children(Text("q"), El("span", {}, Children(Text("r"))))))),
       "<SELECT name=s><OPTION selected>qr</OPTION></SELECT>"},
      {"script inside an option is no option text",
       "<select name=s><option>a<script>x = 1</script>b</select>",
       El("select", {{"name", "s"}},
          Children(El("option", {},
                      Children(Text("a"), El("script", {}, Children(Text("x = 1"))), Text("b"))))),
       "<SELECT name=s><OPTION>ab</OPTION></SELECT>"},
  };
  // Every case is checked twice and must give the same text: once from Chromium's tree, once from
  // the file parsed by the stand-alone parser. Options keep only their text, other elements in a
  // select are dropped with their text kept, and script text and the selectedcontent copy are left
  // out.
  for (Case& c : cases) {
    // The hand-made tree becomes the only child of a body node on the stack, and is freed with
    // that node at the end of the iteration.
    DomNode body;
    body.tag = "body";
    body.children.push_back(std::move(c.browser_tree));
    EXPECT_EQ(SerializeInnerHtml(body), c.inner_html) << c.name << " (browser's tree)";
    EXPECT_EQ(BodyHtml(c.markup), c.inner_html) << c.name << " (parsed from the file)";
  }
}

TEST(IeInnerHtmlTest, DeepTreesSerialiseWithoutRecursion) {
  // Built by hand, far deeper than any parsed page can get.
  DomNode root;
  // Each pass adds a single "b" child and steps into it, giving a chain 100000 elements deep.
  DomNode* node = &root;
  for (int i = 0; i < 100000; ++i) {
    node->children.push_back(std::make_unique<DomNode>());
    node = node->children.back().get();
    node->tag = "b";
  }
  const std::string html = SerializeInnerHtml(root);
  // Each element contributes "<B>" and "</B>", 3 + 4 = 7 characters, and the untagged root writes
  // nothing of its own: 100000 × 7 = 700000.
  EXPECT_EQ(html.size(), 100000u * 7);
  // Take it apart from the bottom so that destruction does not recurse either.
  std::vector<std::unique_ptr<DomNode>> chain;
  for (DomNode* at = &root; !at->children.empty();) {
    chain.push_back(std::move(at->children.back()));
    at->children.pop_back();
    at = chain.back().get();
  }
  while (!chain.empty()) chain.pop_back();
}

// The CP932 text is converted in pieces while it is written; whatever falls
// at a piece's end, it must equal the conversion of the whole UTF-8 text.
TEST(IeInnerHtmlTest, CodePageTextEqualsTheWholeTextConverted) {
  std::string kana;
  // Each "あ" is three UTF-8 bytes, so the text is 90000 bytes long.
  for (int i = 0; i < 30000; ++i) kana += "あ";  // 90 KB, more than one piece, no ASCII
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // adjacent text nodes in one <p>
  };
  const Case cases[] = {
      {"a character split over two text nodes at a piece's end",
       {"a" + kana + "\xE3\x81",
        "\x82"
        "b"}},
      {"characters CP932 lacks and stray bytes around the pieces",
       {kana + "\xF0\x9F\x98\x80", "\x81" + kana, "x\xE3" + kana + "\xC2"}},
      {"short texts only", {"氏名", "<&>", "~\xC2\xA0"}},
  };
  // Each case's texts become adjacent text nodes in one <p>, so a multi-byte sequence split
  // between two nodes, such as "\xE3\x81" followed by "\x82", must be joined before conversion.
  for (const Case& c : cases) {
    DomNode body;
    auto p = std::make_unique<DomNode>();
    p->tag = "p";
    for (const std::string& text : c.texts) {
      auto node = std::make_unique<DomNode>();
      node->type = DomNode::Type::kText;
      node->text = text;
      p->children.push_back(std::move(node));
    }
    body.children.push_back(std::move(p));
    // The streamed CP932 writer must match converting the whole UTF-8 serialization at once,
    // whatever bytes fall at a piece's end.
    EXPECT_EQ(SerializeInnerHtmlSjis(body), Utf8ToSjis(SerializeInnerHtml(body))) << c.name;
  }
}

// Every collected control must be findable in the annotated page text by its
// name, in page order; otherwise the dispatcher fills the wrong boxes.
TEST(IeInnerHtmlTest, AnnotatedTextHoldsEveryCollectedControlInOrder) {
  // An old-style form opened inside a table, with input types in mixed case and two radio buttons
  // sharing one name, both of which must be collected.
  auto document = ParsePage(
      "<table><form name=entry><tr><td>氏名</td><td><input type=\"Text\" name=\"sei\">"
      "<input name=mei></td></tr><tr><td>性別<input type=radio name=sex value=1 checked>男"
      "<input type=RADIO name=sex value=2>女</td></tr><tr><td><select name=pref>"
      "<option>東京都<option>大阪府</select><input type=Email name=mail>"
      "<input type=tel name=tel><input type=password name=pw><textarea name=memo>"
      "</textarea><input type=checkbox name=news value=y><input type=SUBMIT value=送信>"
      "</td></tr></form></table>");
  auto data = std::make_unique<CData>();
  // The CData is filled by ReadData before Collect, which reads it along with the document.
  CFormInputEng::ReadData(data.get());
  auto table = std::make_unique<PageElementTable>();
  table->Collect(*data, document);
  // Ten named controls plus the submit button make 11 positions.
  ASSERT_EQ(table->PositionCount, 11);  // the submit button takes the last position
  const std::string annotated = AnnotatePageText(table->PageText, *table, *data);

  // The expected order of the tag name values; the two radio buttons appear twice under one name,
  // and the submit button, which has no name, is left out.
  const std::string names[] = {"sei",  "mei", "sex", "sex",  "pref",
                               "mail", "tel", "pw",  "memo", "news"};
  // Each pass takes the next '<'…'>' span after the previous one, so the names must come in this
  // order with no other tag between them.
  int from = 0;
  for (const std::string& name : names) {
    const int tag = Find(annotated, "<", from);
    ASSERT_GE(tag, 0) << name;
    const int end = Find(annotated, ">", tag);
    const std::string text = annotated.substr(tag, end - tag + 1);
    EXPECT_EQ(TagNameValue(text), name) << text;
    from = end;
  }
  // The submit button closes the form in the text too.
  EXPECT_TRUE(Contains(annotated.substr(from), "type=submit"));
}

}  // namespace
}  // namespace kakikomi
