/*
 * Writes a body element tree as XHTML-style markup and reads such markup back into a tree. The
 * writer recurses over the nodes. It puts the XHTML namespace on the root, escapes text and
 * attribute values, and self-closes elements that have no children. The reader keeps a cursor and
 * a stack of open elements, appends each comment, text or element to the innermost open one, and
 * stops once the root closes. It undoes the writer's escapes and drops its namespace attribute, so
 * written markup reads back to the same tree; on failure it returns null and stores a reason.
 */
#include "bridge/body_markup.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/dom/html_tree.h"
#include "engine/dom/web_decoders.h"

namespace kakikomi::bridge {
namespace {

// Written on the root by AppendMarkup and stripped again by Read.
constexpr std::string_view kXhtmlNamespace = "http://www.w3.org/1999/xhtml";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Where a name ends: the serialiser writes names as the page gave them,
// so anything but the characters that close one belongs to it.
size_t NameEnd(std::string_view text, size_t at) {
  while (at < text.size() && !IsSpace(text[at]) && text[at] != '/' && text[at] != '>' &&
         text[at] != '=')
    ++at;
  return at;
}

// The character of a numeric reference ("#38", "#x26"), U+FFFD for one that
// names no character, 0 when `body` is not numeric.
char32_t NumericCharacter(std::string_view body) {
  if (body.size() < 2 || body[0] != '#') return 0;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  if (digits.empty() || error == std::errc::invalid_argument ||
      end != digits.data() + digits.size())
    return 0;
  // Overflow, zero, values above U+10FFFF and surrogates become U+FFFD; zero must not pass, since
  // 0 means "not numeric".
  if (error != std::errc() || value == 0 || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0xFFFD;
  return value;
}

// The named references the serialiser writes.
constexpr std::pair<std::string_view, char32_t> kNamedReferences[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

// `text` with the serialiser's references replaced by their characters; an
// ampersand that starts none stays as it is.
std::string Unescape(std::string_view text) {
  // For example "a&amp;b&x" gives "a&b&x": the last ampersand stays, as no ';' follows it.
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t amp = text.find('&', at);
    if (amp == std::string_view::npos) break;
    out.append(text, at, amp - at);
    at = amp + 1;
    const size_t semicolon = text.find(';', amp);
    // A ';' more than 12 bytes on closes no reference the serialiser writes, so the '&' is kept
    // and scanning resumes just after it.
    if (semicolon == std::string_view::npos || semicolon - amp > 12) {
      out += '&';
      continue;
    }
    const std::string_view body = text.substr(amp + 1, semicolon - amp - 1);
    char32_t c = NumericCharacter(body);
    for (const auto& [name, character] : kNamedReferences)
      if (body == name) c = character;
    // When the body is neither numeric nor named, such as "&nbsp;", the rest is copied as ordinary
    // text on the next pass.
    if (c == 0) {
      out += '&';
      continue;
    }
    AppendUtf8(out, c);
    at = semicolon + 1;
  }
  out.append(text, at, std::string_view::npos);
  return out;
}

class MarkupReader {
 public:
  MarkupReader(std::string_view text, std::string* reason) : text_(text), reason_(reason) {}

  // Anything after the root's end tag is never read, because the loop ends once the open stack
  // empties.
  std::unique_ptr<DomNode> Read() {
    size_t start = 0;
    while (start < text_.size() && IsSpace(text_[start])) ++start;
    at_ = start;
    if (!StartsElement()) {
      Fail("the body is not an element");
      return nullptr;
    }
    auto root = std::make_unique<DomNode>();
    if (!ReadStartTag(root.get())) return nullptr;
    // Only a first, exact xmlns, as AppendMarkup writes it, is dropped.
    auto& attributes = root->attributes;
    if (!attributes.empty() && attributes.front().first == "xmlns" &&
        attributes.front().second == kXhtmlNamespace)
      attributes.erase(attributes.begin());
    if (closed_) return root;
    open_.push_back(root.get());
    while (!open_.empty()) {
      // Text that ends with an element still open, as in "<body><p>x", fails rather than closing
      // it.
      if (at_ >= text_.size()) {
        Fail("the body's markup is cut short");
        return nullptr;
      }
      if (!ReadNext()) return nullptr;
    }
    return root;
  }

 private:
  bool Fail(const char* why) {
    if (reason_) *reason_ = why;
    return false;
  }

  bool StartsWith(std::string_view prefix) const { return text_.substr(at_).starts_with(prefix); }

  // False for "</", "< " and a final '<': a start tag needs at least one name character after '<'.
  bool StartsElement() const {
    return at_ + 1 < text_.size() && text_[at_] == '<' && NameEnd(text_, at_ + 1) > at_ + 1;
  }

  // Everything up to `end`, which must follow; false when it never does.
  bool Until(std::string_view end, std::string_view* content) {
    const size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) return false;
    *content = text_.substr(at_, found - at_);
    at_ = found + end.size();
    return true;
  }

  DomNode* Append(DomNode::Type type) {
    DomNode* parent = open_.back();
    parent->children.push_back(std::make_unique<DomNode>());
    DomNode* node = parent->children.back().get();
    node->type = type;
    return node;
  }

  // The order of tests matters: "<!--", "<![CDATA[" and "<?" would also pass StartsElement, since
  // '!' and '?' count as name characters.
  bool ReadNext() {
    std::string_view content;
    if (StartsWith("<!--")) {
      at_ += 4;
      if (!Until("-->", &content)) return Fail("the body's markup is cut short");
      Append(DomNode::Type::kComment)->text = std::string(content);
    } else if (StartsWith("<![CDATA[")) {
      at_ += 9;
      if (!Until("]]>", &content)) return Fail("the body's markup is cut short");
      AppendText(content, false);
    } else if (StartsWith("<?")) {
      if (!Until("?>", &content)) return Fail("the body's markup is cut short");
    } else if (StartsWith("</")) {
      if (!Until(">", &content)) return Fail("the body's markup is cut short");
      // `content` starts with "</", so "</p >" gives "p" after the trim.
      CloseElement(content.substr(2));
    } else if (StartsElement()) {
      // A node at the deepest level the model keeps may hold no element.
      if (open_.size() >= static_cast<size_t>(kMaxTreeDepth))
        return Fail("the body is nested too deeply");
      DomNode* element = Append(DomNode::Type::kElement);
      if (!ReadStartTag(element)) return false;
      if (!closed_) open_.push_back(element);
    } else {
      // Searching from one past the cursor takes a '<' that starts nothing, as in "a < b", as
      // text; searched from the cursor itself, the text would be empty and the cursor would not
      // move.
      size_t end = text_.find('<', at_ + 1);
      if (end == std::string_view::npos) end = text_.size();
      AppendText(text_.substr(at_, end - at_), true);
      at_ = end;
    }
    return true;
  }

  // Text beside text (a reference cut at a node's edge, a CDATA section)
  // joins it, as the page's own adjacent texts were joined when written.
  void AppendText(std::string_view raw, bool escaped) {
    // For example "a&amp;" followed by "<![CDATA[<b>]]>" leaves one text node "a&<b>".
    DomNode* parent = open_.back();
    DomNode* node =
        !parent->children.empty() && parent->children.back()->type == DomNode::Type::kText
            ? parent->children.back().get()
            : Append(DomNode::Type::kText);
    node->text += escaped ? Unescape(raw) : std::string(raw);
  }

  // An end tag closes the innermost open element of its name and any left
  // open inside it; one that matches nothing open is dropped.
  void CloseElement(std::string_view name) {
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    // With body, p and b open, "</p>" leaves only body open; "</body>" empties the stack and ends
    // Read.
    for (size_t i = open_.size(); i-- > 0;) {
      if (open_[i]->tag == name) {
        open_.resize(i);
        return;
      }
    }
  }

  // Reads "<name attr="value" ...>" or its self-closed form from `at_`.
  bool ReadStartTag(DomNode* element) {
    // Expects the cursor on '<'; closed_ is reset here and read by the caller right after, to
    // decide whether to push the element as open.
    const size_t name_end = NameEnd(text_, at_ + 1);
    element->type = DomNode::Type::kElement;
    element->tag = std::string(text_.substr(at_ + 1, name_end - at_ - 1));
    at_ = name_end;
    closed_ = false;
    for (;;) {
      while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
      if (at_ >= text_.size()) return Fail("the body's markup is cut short");
      if (text_[at_] == '>') {
        ++at_;
        return true;
      }
      if (StartsWith("/>")) {
        at_ += 2;
        closed_ = true;
        return true;
      }
      // NameEnd stops at these bytes at once, so reading one as a name would give an empty name
      // and no progress.
      if (text_[at_] == '/' || text_[at_] == '=') {
        ++at_;  // stray: not part of any name
        continue;
      }
      const size_t attribute_end = NameEnd(text_, at_);
      std::string name(text_.substr(at_, attribute_end - at_));
      at_ = attribute_end;
      std::string value;
      // An attribute without '=', as in "checked", gets an empty value; repeated names are all
      // kept, in order.
      if (at_ < text_.size() && text_[at_] == '=') {
        ++at_;
        if (at_ >= text_.size()) return Fail("the body's markup is cut short");
        const char quote = text_[at_];
        if (quote == '"' || quote == '\'') {
          const size_t close = text_.find(quote, at_ + 1);
          if (close == std::string_view::npos) return Fail("the body's markup is cut short");
          value = Unescape(text_.substr(at_ + 1, close - at_ - 1));
          at_ = close + 1;
        } else {
          const size_t end = NameEnd(text_, at_);
          value = Unescape(text_.substr(at_, end - at_));
          at_ = end;
        }
      }
      element->attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  std::string_view text_;
  std::string* reason_;
  size_t at_ = 0;
  bool closed_ = false;  // the last start tag closed itself
  // Innermost last; these are non-owning pointers into the tree the root owns.
  std::vector<DomNode*> open_;
};

// Apostrophes stay as they are, because attribute values are always quoted with '"'.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && attribute)
      out += "&quot;";
    else
      out += c;
  }
}

void AppendMarkup(std::string& out, const DomNode& node, bool root) {
  if (node.type == DomNode::Type::kText) return AppendEscaped(out, node.text, false);
  if (node.type == DomNode::Type::kComment) {
    out += "<!--" + node.text + "-->";
    return;
  }
  out += '<' + node.tag;
  if (root) out += " xmlns=\"" + std::string(kXhtmlNamespace) + '"';
  for (const auto& [name, value] : node.attributes) {
    out += ' ' + name + "=\"";
    AppendEscaped(out, value, true);
    out += '"';
  }
  // So "<p></p>" and "<p />" both read back as a childless p and are written alike.
  if (node.children.empty()) {
    out += " />";
    return;
  }
  out += '>';
  for (const auto& child : node.children) AppendMarkup(out, *child, false);
  out += "</" + node.tag + '>';
}

}  // namespace

std::string WriteBodyMarkup(const DomNode& body) {
  std::string out;
  AppendMarkup(out, body, true);
  return out;
}

// `reason` is set only on failure and only when it is not null.
std::unique_ptr<DomNode> ParseBodyMarkup(std::string_view markup, std::string* reason) {
  return MarkupReader(markup, reason).Read();
}

}  // namespace kakikomi::bridge
