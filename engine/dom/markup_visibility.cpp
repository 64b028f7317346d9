/*
 * Walks a parsed tree depth-first with an explicit stack and collects the listed elements that
 * inline styles or the hidden attribute keep from view. Each stack entry carries the rendering
 * state inherited from its ancestors and whether the nearest enclosing label without for= is seen.
 * InlineStyle reads one property from the style attribute, and ShownOf folds it into the inherited
 * state. A radio button or check box that is hidden is spared while an enclosing label shows.
 * After the walk, a second pass also spares it when any label whose for= names its id shows.
 */
#include "engine/dom/markup_visibility.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/sjis_text.h"
#include "engine/dom/element_facts.h"

namespace kakikomi {
namespace {

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// The value of `property` in an inline style attribute, lower case and
// without "!important"; the last declaration wins, as in a style sheet.
std::optional<std::string> InlineStyle(const DomNode& element, std::string_view property) {
  const std::string* style = AttributeOf(element, "style");
  if (!style) return std::nullopt;
  std::optional<std::string> found;
  std::string_view rest = *style;
  // Declarations are split on ';' and names compared after trimming and lower-casing, so
  // "display:block; DISPLAY: None" yields "none".
  while (!rest.empty()) {
    const size_t end = rest.find(';');
    const std::string_view declaration = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos || ToLower(Trim(declaration.substr(0, colon))) != property)
      continue;
    std::string value = ToLower(Trim(declaration.substr(colon + 1)));
    // Everything from the first '!' on is cut, so "none !important" becomes "none".
    if (const size_t bang = value.find('!'); bang != std::string::npos)
      value = std::string(Trim(std::string_view(value).substr(0, bang)));
    found = value;
  }
  return found;
}

// The rendering state an element passes on to its descendants.
struct Shown {
  bool displayed = true;
  bool visible = true;
  bool Seen() const { return displayed && visible; }
};

// displayed is only ever cleared, so an ancestor's display:none cannot be undone below it. visible
// is overwritten by any visibility value on the element, so a nearer "visible" restores it.
Shown ShownOf(const DomNode& element, Shown parent) {
  Shown shown = parent;
  const std::optional<std::string> display = InlineStyle(element, "display");
  // The hidden attribute is display:none from the browser's own style
  // sheet, which an author's display wins over.
  if (display ? *display == "none" : AttributeOf(element, "hidden") != nullptr)
    shown.displayed = false;
  // Any value other than hidden or collapse, such as "visible" or "inherit", sets visible back to
  // true.
  if (const std::optional<std::string> visibility = InlineStyle(element, "visibility"))
    shown.visible = *visibility != "hidden" && *visibility != "collapse";
  return shown;
}

bool IsCheckable(const DomNode& element) {
  if (!IsElement(element, "input")) return false;
  // Uses the type as the browser reports it, so "RADIO" or a missing type is judged the same way
  // as in the rest of the engine.
  const std::string type = ReportedInputType(element);
  return type == "radio" || type == "checkbox";
}

}  // namespace

std::unordered_set<const DomNode*> HiddenByMarkup(const DomNode& root) {
  struct Visit {
    const DomNode* node;
    Shown shown;
    std::optional<bool> label_seen;  // the nearest enclosing label without for=
  };
  std::unordered_set<const DomNode*> hidden;
  std::vector<const DomNode*> hidden_checkables;
  std::unordered_map<std::string, bool> seen_label_for;  // id -> some label for it shows
  // The root starts as displayed and visible, with no enclosing label.
  std::vector<Visit> pending{{&root, {}, std::nullopt}};
  while (!pending.empty()) {
    const Visit visit = pending.back();
    pending.pop_back();
    const DomNode& node = *visit.node;
    // Children are never pushed for these nodes, so template content and the children of
    // non-element nodes are skipped whole.
    if (node.type != DomNode::Type::kElement || node.tag == "template") continue;
    // The root's own style and hidden attribute are not read; only its descendants can be hidden.
    const Shown shown = &node == &root ? visit.shown : ShownOf(node, visit.shown);
    std::optional<bool> label_seen = visit.label_seen;
    if (IsElement(node, "label")) {
      // A label with for= does not cover its descendants. Its entry stays true once any label for
      // that id has shown.
      if (const std::string* target = AttributeOf(node, "for"))
        seen_label_for[*target] = seen_label_for[*target] || shown.Seen();
      else
        label_seen = shown.Seen();
    }
    // Only listed elements are reported, and only when display or visibility hides them.
    if (IsListedElement(node) && !shown.Seen()) {
      // value_or(false): a control with no enclosing label has no label to stand in for it.
      if (IsCheckable(node) && label_seen.value_or(false)) {
        // Its label is the button the user sees.
      } else {
        hidden.insert(&node);
        if (IsCheckable(node)) hidden_checkables.push_back(&node);
      }
    }
    // Children are pushed in reverse so that they are popped in document order, each inheriting
    // this element's state.
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
      pending.push_back({it->get(), shown, label_seen});
  }
  // Labels with for= may come before or after their control, so they are only matched once every
  // label has been seen.
  for (const DomNode* checkable : hidden_checkables) {
    const std::string* id = AttributeOf(*checkable, "id");
    if (!id) continue;
    const auto label = seen_label_for.find(*id);
    if (label != seen_label_for.end() && label->second) hidden.erase(checkable);
  }
  return hidden;
}

}  // namespace kakikomi
