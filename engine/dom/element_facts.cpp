/*
 * Answers questions about single DomNode elements by linear scans: attribute lookup, the input
 * type a browser reports, whether an element is listed, integer attribute parsing, and element
 * text. The text helpers build on each other: DescendantText gathers raw text with an explicit
 * stack, CollapseSpaces trims and collapses it, and CollapsedText and OptionText join the two
 * while leaving out script contents.
 */
#include "engine/dom/element_facts.h"

#include <climits>

namespace kakikomi {
namespace {

// The input types browsers know; every other value reads as "text".
const char* const kInputTypes[] = {
    "hidden", "text",  "search",         "tel",    "url",   "email", "password", "date",  "month",
    "week",   "time",  "datetime-local", "number", "range", "color", "checkbox", "radio", "file",
    "submit", "image", "reset",          "button",
};

const char* const kListedTags[] = {"button", "fieldset", "input",   "object",
                                   "output", "select",   "textarea"};

bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

const std::string* AttributeOf(const DomNode& element, std::string_view name) {
  for (const auto& [key, value] : element.attributes)
    if (key == name) return &value;
  return nullptr;
}

bool IsElement(const DomNode& node, std::string_view tag) {
  return node.type == DomNode::Type::kElement && node.tag == tag;
}

std::string ReportedInputType(const DomNode& input) {
  const std::string* type = AttributeOf(input, "type");
  if (!type) return "text";
  std::string lowered;
  // Only ASCII letters are lowered; "CheckBox" becomes "checkbox" and matches, while "foo" falls
  // through to "text".
  for (char c : *type) lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* known : kInputTypes)
    if (lowered == known) return lowered;
  return "text";
}

bool IsListedElement(const DomNode& element) {
  if (element.type != DomNode::Type::kElement) return false;
  for (const char* tag : kListedTags)
    if (element.tag == tag) return true;
  return false;
}

int NonNegativeIntegerAttribute(const DomNode& element, std::string_view name) {
  const std::string* value = AttributeOf(element, name);
  if (!value) return -1;
  size_t i = 0;
  while (i < value->size() && IsHtmlSpace((*value)[i])) ++i;
  // One '+' is allowed; a '-' fails the digit check below, so "-3" gives -1.
  if (i < value->size() && (*value)[i] == '+') ++i;
  if (i >= value->size() || (*value)[i] < '0' || (*value)[i] > '9') return -1;
  long long number = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
    number = number * 10 + ((*value)[i] - '0');
    // The check runs after each digit, so the long long cannot overflow; "  12abc" stops at 'a'
    // and gives 12.
    if (number > INT_MAX) return -1;
  }
  return static_cast<int>(number);
}

std::vector<const DomNode*> SelectOptions(const DomNode& select) {
  std::vector<const DomNode*> options;
  for (const auto& child : select.children) {
    if (IsElement(*child, "option")) {
      options.push_back(child.get());
    } else if (IsElement(*child, "optgroup")) {
      for (const auto& grandchild : child->children)
        if (IsElement(*grandchild, "option")) options.push_back(grandchild.get());
    }
  }
  return options;
}

std::string OptionText(const DomNode& option) { return CollapsedText(option); }

std::string CollapsedText(const DomNode& element) {
  return CollapseSpaces(
      DescendantText(element, [](const DomNode& node) { return IsElement(node, "script"); }));
}

std::string CollapseSpaces(std::string_view raw) {
  std::string text;
  bool space = false;
  for (char c : raw) {
    if (IsHtmlSpace(c)) {
      // A space is pending only once text exists, so leading white space is dropped, and a
      // trailing one is never written because it is only added before a later character: "  a \n b
      // " gives "a b".
      space = !text.empty();
      continue;
    }
    if (space) text += ' ';
    space = false;
    text += c;
  }
  return text;
}

std::string DescendantText(const DomNode& element, bool (*passed_over)(const DomNode&)) {
  std::string raw;
  std::vector<const DomNode*> pending{&element};
  while (!pending.empty()) {
    const DomNode* node = pending.back();
    pending.pop_back();
    if (node->type == DomNode::Type::kText) raw += node->text;
    // Text nodes have nothing below them, and a passed-over element, even the root, adds none of
    // its text.
    if (node->type != DomNode::Type::kElement || passed_over(*node)) continue;
    for (size_t i = node->children.size(); i-- > 0;) pending.push_back(node->children[i].get());
  }
  return raw;
}

}  // namespace kakikomi
