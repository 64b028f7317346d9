// SerializeInnerHtml: a body's innerHTML the way Internet Explorer wrote it,
// which is the text the label scans were made for.
#include <string_view>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/core/place_mark.h"
#include "engine/dom/dom_node.h"
#include "engine/dom/element_facts.h"

namespace kakikomi {
namespace {

// Attribute names as Internet Explorer spelled them; others stay as parsed.
struct AttributeSpelling {
  const char* parsed;
  const char* written;
};
const AttributeSpelling kAttributeSpellings[] = {
    {"rowspan", "rowSpan"},
    {"colspan", "colSpan"},
    {"readonly", "readOnly"},
    {"maxlength", "maxLength"},
    {"tabindex", "tabIndex"},
    {"accesskey", "accessKey"},
    {"cellpadding", "cellPadding"},
    {"cellspacing", "cellSpacing"},
    {"valign", "vAlign"},
    {"bgcolor", "bgColor"},
    {"nowrap", "noWrap"},
    {"usemap", "useMap"},
    {"frameborder", "frameBorder"},
    {"marginwidth", "marginWidth"},
    {"marginheight", "marginHeight"},
    {"ismap", "isMap"},
    {"noshade", "noShade"},
    {"noresize", "noResize"},
    {"nohref", "noHref"},
    {"datetime", "dateTime"},
    {"longdesc", "longDesc"},
    {"codebase", "codeBase"},
    {"codetype", "codeType"},
    {"valuetype", "valueType"},
    {"accept-charset", "acceptCharset"},
    {"allowtransparency", "allowTransparency"},
};

// Attributes IE wrote bare, without a value.
const char* const kBooleanAttributes[] = {"checked", "selected", "disabled", "readonly", "multiple",
                                          "nowrap",  "noshade",  "noresize", "ismap",    "compact",
                                          "declare", "defer",    "nohref"};

const char* const kVoidElements[] = {"area",   "base",     "br",      "col",   "embed",
                                     "hr",     "img",      "input",   "link",  "meta",
                                     "param",  "source",   "track",   "wbr",   "frame",
                                     "keygen", "basefont", "bgsound", "image", "isindex"};

// Elements whose text IE kept exactly as written.
const char* const kRawTextElements[] = {"script", "style", "xmp", "plaintext", "noscript"};

// Elements inside an option whose content is code, not the option's text.
const char* const kOptionTextSkipped[] = {"script", "style", "template"};

bool InList(std::string_view name, const char* const* list, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (name == list[i]) return true;
  return false;
}
template <size_t N>
bool InList(std::string_view name, const char* const (&list)[N]) {
  return InList(name, list, N);
}

std::string Upper(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string_view WrittenName(std::string_view name) {
  for (const AttributeSpelling& spelling : kAttributeSpellings)
    if (name == spelling.parsed) return spelling.written;
  return name;
}

// IE left simple tokens such as sizes, names and colours unquoted.
bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return true;
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == ':' || c == '#' || c == '%';
    if (!plain) return true;
  }
  return false;
}

void AppendText(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      out += "&nbsp;";
      ++i;
    } else {
      out += c;
    }
  }
}

void AppendQuotedValue(std::string& out, std::string_view value) {
  out += '"';
  for (char c : value) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  out += '"';
}

using Places = std::unordered_map<const DomNode*, int>;

void AppendStartTag(std::string& out, const DomNode& element, const Places* places) {
  out += '<';
  out += Upper(element.tag);
  if (places) {
    auto found = places->find(&element);
    if (found != places->end()) AppendPlaceMark(out, found->second);
  }
  const bool input = element.tag == "input";
  for (const auto& [name, value] : element.attributes) {
    out += ' ';
    out += WrittenName(name);
    if (InList(name, kBooleanAttributes)) continue;
    // The type as the browser reports it, so that the tag and the collected
    // control always agree on what the control is.
    const std::string reported = input && name == "type" ? ReportedInputType(element) : "";
    const std::string_view written = reported.empty() ? std::string_view(value) : reported;
    out += '=';
    if (NeedsQuotes(written)) {
      AppendQuotedValue(out, written);
    } else {
      out += written;
    }
  }
  out += '>';
}

// The text of an <option>: its text nodes in order, without the code of any
// script or style inside it. Internet Explorer's parser kept nothing else
// there, and today's Chromium keeps markup (icons, spans) inside options.
void AppendOptionText(std::string& out, const DomNode& option) {
  std::vector<const DomNode*> pending{&option};
  while (!pending.empty()) {
    const DomNode& node = *pending.back();
    pending.pop_back();
    if (node.type == DomNode::Type::kText) {
      AppendText(out, node.text);
    } else if (node.type == DomNode::Type::kElement &&
               (&node == &option || !InList(node.tag, kOptionTextSkipped))) {
      for (size_t i = node.children.size(); i-- > 0;) pending.push_back(node.children[i].get());
    }
  }
}

// Writes the serialisation into `out`; whenever `out` has grown past
// `piece_bytes`, `take` may take a leading part of it away.
template <typename Take>
void Serialize(const DomNode& element, const Places* places, std::string& out, size_t piece_bytes,
               Take take) {
  struct Frame {
    const DomNode* node;
    size_t next_child;
    bool in_select;  // inside a <select>, where IE kept only options and text
    bool written;    // whether the element's tags are written
  };
  std::vector<Frame> stack{{&element, 0, false, false}};
  while (!stack.empty()) {
    if (out.size() >= piece_bytes) take(out);
    Frame& frame = stack.back();
    const DomNode& node = *frame.node;
    if (frame.next_child == node.children.size()) {
      if (frame.written && !InList(node.tag, kVoidElements)) {
        out += "</";
        out += Upper(node.tag);
        out += '>';
      }
      stack.pop_back();
      continue;
    }
    const bool in_select = frame.in_select;
    const DomNode& child = *node.children[frame.next_child++];
    switch (child.type) {
      case DomNode::Type::kText:
        if (node.type == DomNode::Type::kElement && InList(node.tag, kRawTextElements)) {
          out += child.text;
        } else {
          AppendText(out, child.text);
        }
        break;
      case DomNode::Type::kComment:
        out += "<!--";
        out += child.text;
        out += "-->";
        break;
      case DomNode::Type::kElement:
        if (in_select && child.tag == "option") {
          AppendStartTag(out, child, places);
          AppendOptionText(out, child);
          out += "</OPTION>";
        } else if (in_select && child.tag == "selectedcontent") {
          // The browser's copy of the chosen option; not in the page's markup.
        } else if (in_select && child.tag != "optgroup" && child.tag != "script") {
          // Other markup inside a select: IE's parser dropped the tags and
          // kept what they held.
          stack.push_back({&child, 0, true, false});
        } else {
          AppendStartTag(out, child, places);
          stack.push_back({&child, 0, in_select || child.tag == "select", true});
        }
        break;
    }
  }
}

}  // namespace

std::string SerializeInnerHtml(const DomNode& element) {
  std::string out;
  Serialize(element, nullptr, out, std::string::npos, [](std::string&) {});
  return out;
}

std::string SerializeInnerHtmlSjis(const DomNode& element, const Places* places) {
  std::string sjis, piece;
  // Converted piece by piece, cut after an ASCII byte, which ends every
  // character it is part of: the result is the same as converting the whole
  // text, without ever holding the whole page in UTF-8 too.
  Serialize(element, places, piece, 64 * 1024, [&sjis](std::string& utf8) {
    size_t cut = utf8.size();
    while (cut > 0 && static_cast<unsigned char>(utf8[cut - 1]) >= 0x80) --cut;
    if (cut == 0) return;
    sjis += Utf8ToSjis(std::string_view(utf8).substr(0, cut));
    utf8.erase(0, cut);
  });
  sjis += Utf8ToSjis(piece);
  return sjis;
}

}  // namespace kakikomi
