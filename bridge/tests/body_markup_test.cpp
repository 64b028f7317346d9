#include "bridge/body_markup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/dom/html_tree.h"
#include "engine/dom/standalone_document.h"

namespace kakikomi::bridge {
namespace {

std::unique_ptr<DomNode> Read(std::string_view markup) {
  std::string reason;
  auto body = ParseBodyMarkup(markup, &reason);
  EXPECT_TRUE(body) << reason;
  return body;
}

// Chromium's XMLSerializer output for a page with the awkward parts: the
// namespace it adds, references in texts and attributes, a template, a
// noscript's markup kept as text, foreign elements, script text, a comment
// holding "--", and a form inside a form, which only a script can build.
constexpr std::string_view kFromChromium =
    R"(<body xmlns="http://www.w3.org/1999/xhtml" class="x" data-a="1&quot;2">)"
    R"(<p>a&amp;b &lt;c&gt; d<br />e</p><template><input name="t" /></template>)"
    R"(<noscript>&lt;b&gt;ns&lt;/b&gt;</noscript><svg xmlns="http://www.w3.org/2000/svg">)"
    R"(<a xmlns:xlink="http://www.w3.org/1999/xlink" xlink:href="#x"><text>q</text></a></svg>)"
    R"(<script>var a = 1 &lt; 2 &amp;&amp; "x";</script><!-- c -- d --><textarea> x</textarea>)"
    R"(<div title="a&#10;b&#9;c&#x263A;">t</div><form><form></form></form></body>)";

TEST(BodyMarkupTest, ReadsTheBrowsersSerialisationNodeForNode) {
  auto body = Read(kFromChromium);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->tag, "body");
  EXPECT_EQ(body->attributes,
            (std::vector<std::pair<std::string, std::string>>{{"class", "x"}, {"data-a", "1\"2"}}));
  ASSERT_EQ(body->children.size(), 9u);
  const DomNode& p = *body->children[0];
  ASSERT_EQ(p.children.size(), 3u);
  EXPECT_EQ(p.children[0]->text, "a&b <c> d");
  EXPECT_EQ(p.children[1]->tag, "br");
  EXPECT_TRUE(p.children[1]->children.empty());
  EXPECT_EQ(body->children[1]->children[0]->tag, "input");
  EXPECT_EQ(body->children[2]->children[0]->type, DomNode::Type::kText);
  EXPECT_EQ(body->children[2]->children[0]->text, "<b>ns</b>");
  EXPECT_EQ(body->children[3]->children[0]->attributes.back(),
            (std::pair<std::string, std::string>("xlink:href", "#x")));
  EXPECT_EQ(body->children[4]->children[0]->text, "var a = 1 < 2 && \"x\";");
  EXPECT_EQ(body->children[5]->type, DomNode::Type::kComment);
  EXPECT_EQ(body->children[5]->text, " c -- d ");
  EXPECT_EQ(body->children[7]->attributes[0].second, "a\nb\tc\u263A");
  const DomNode& form = *body->children[8];
  ASSERT_EQ(form.children.size(), 1u);
  EXPECT_EQ(form.children[0]->tag, "form");
}

// What the engine reads is the body text, so a page's tree written as the
// browser writes it and read back must give the same text as the page
// parsed from its file.
TEST(BodyMarkupTest, APageReadBackGivesTheSameBodyText) {
  const std::filesystem::path pages = HAKOBUNE_SOURCE_DIR "/tests/pages";
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pages)) {
    if (entry.path().extension() != ".html") continue;
    std::string error;
    auto document = StandaloneDocument::Load(entry.path().string(), &error);
    if (!document || !document->body() || document->body()->tag != "body") continue;
    auto body = Read(WriteBodyMarkup(*document->body()));
    ASSERT_TRUE(body) << entry.path();
    EXPECT_EQ(SerializeInnerHtml(*body), SerializeInnerHtml(*document->body())) << entry.path();
    ++compared;
  }
  EXPECT_GT(compared, 10);
}

TEST(BodyMarkupTest, BrokenOrTooDeepMarkupIsRefusedWithAReason) {
  auto nested = [](int depth) {
    std::string markup;
    for (int i = 0; i < depth; ++i) markup += "<div>";
    markup += "x";
    for (int i = 0; i < depth; ++i) markup += "</div>";
    return markup;
  };
  EXPECT_TRUE(Read(nested(kMaxTreeDepth)));
  for (const std::string& markup :
       {std::string(), std::string("text"), std::string("<!-- c --><body/>"),
        std::string("<body><p>x"), std::string("<body><p class=\"x>"), std::string("<body><!-- x"),
        std::string("<body"), nested(kMaxTreeDepth + 1)}) {
    std::string reason;
    EXPECT_FALSE(ParseBodyMarkup(markup, &reason)) << markup.substr(0, 40);
    EXPECT_FALSE(reason.empty()) << markup.substr(0, 40);
  }
}

// A script can put anything into a comment or a name; the reader still
// ends where the serialiser's text says and keeps what it can.
TEST(BodyMarkupTest, OddButPossibleMarkupIsReadLeniently) {
  auto body = Read(R"(<body><!--y-->z--><p a<b="1" c=d/>AT&T &#0; &bogus;</p></div></body>)");
  ASSERT_TRUE(body);
  ASSERT_EQ(body->children.size(), 4u);
  EXPECT_EQ(body->children[0]->text, "y");
  EXPECT_EQ(body->children[1]->text, "z-->");
  EXPECT_EQ(body->children[2]->attributes,
            (std::vector<std::pair<std::string, std::string>>{{"a<b", "1"}, {"c", "d"}}));
  EXPECT_EQ(body->children[3]->text, "AT&T \uFFFD &bogus;");
}

}  // namespace
}  // namespace kakikomi::bridge
