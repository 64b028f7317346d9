#include "engine/dom/control_labels.h"

#include "engine/base/sjis_text.h"
#include "engine/dom/element_facts.h"

namespace kakikomi {
namespace {

// Elements whose content is no part of a label's text: option lists and
// text areas say what can be entered, not what the control is; the rest is
// never shown as text.
const char* const kNoLabelText[] = {"script",   "style",  "template", "select", "textarea",
                                    "noscript", "iframe", "datalist", "option"};

bool HoldsNoLabelText(const DomNode& element) {
  for (const char* tag : kNoLabelText)
    if (element.tag == tag) return true;
  return false;
}

bool IsLabelable(const DomNode& element) {
  if (element.type != DomNode::Type::kElement) return false;
  if (element.tag == "input") return ReportedInputType(element) != "hidden";
  return element.tag == "button" || element.tag == "meter" || element.tag == "output" ||
         element.tag == "progress" || element.tag == "select" || element.tag == "textarea";
}

// Calls `visit` for every element under `root` in tree order, template
// contents left out; `visit` answers false to pass over an element's content.
template <typename Visit>
void EachElement(const DomNode& root, Visit&& visit) {
  std::vector<const DomNode*> pending;
  for (size_t i = root.children.size(); i-- > 0;) pending.push_back(root.children[i].get());
  while (!pending.empty()) {
    const DomNode* node = pending.back();
    pending.pop_back();
    if (node->type != DomNode::Type::kElement || node->tag == "template") continue;
    if (!visit(*node)) continue;
    for (size_t i = node->children.size(); i-- > 0;) pending.push_back(node->children[i].get());
  }
}

const DomNode* FirstLabelableIn(const DomNode& label) {
  const DomNode* found = nullptr;
  EachElement(label, [&](const DomNode& element) {
    if (!found && IsLabelable(element)) found = &element;
    return !found;
  });
  return found;
}

void AppendWithSpace(std::string& text, const std::string& piece) {
  if (piece.empty()) return;
  if (!text.empty()) text += ' ';
  text += piece;
}

}  // namespace

ControlLabels::ControlLabels(const DomNode& root) {
  std::vector<const DomNode*> labels;
  // Each element with the heading of the innermost <dd> or <td> around it.
  std::vector<std::pair<const DomNode*, const DomNode*>> pending;
  std::vector<const DomNode*> headings;  // of one parent's children, reused
  auto push_children = [&](const DomNode& parent, const DomNode* heading) {
    // A <dd> is headed by the nearest <dt> before it, a <td> by the nearest
    // <th> before it in its row; either may have none.
    headings.assign(parent.children.size(), heading);
    const DomNode *last_dt = nullptr, *last_th = nullptr;
    for (size_t i = 0; i < parent.children.size(); ++i) {
      const DomNode& child = *parent.children[i];
      if (child.type != DomNode::Type::kElement) continue;
      if (child.tag == "dt") last_dt = &child;
      if (child.tag == "th") last_th = &child;
      if (child.tag == "dd") headings[i] = last_dt;
      if (child.tag == "td") headings[i] = last_th;
    }
    for (size_t i = parent.children.size(); i-- > 0;)
      pending.emplace_back(parent.children[i].get(), headings[i]);
  };
  push_children(root, nullptr);
  while (!pending.empty()) {
    const auto [element, heading] = pending.back();
    pending.pop_back();
    if (element->type != DomNode::Type::kElement || element->tag == "template") continue;
    if (const std::string* id = AttributeOf(*element, "id"); id && !id->empty())
      by_id_.emplace(*id, element);
    if (element->tag == "label") labels.push_back(element);
    if (heading && IsLabelable(*element)) row_headings_.emplace(element, heading);
    push_children(*element, heading);
  }
  for (const DomNode* label : labels) {
    const DomNode* control = nullptr;
    if (const std::string* target = AttributeOf(*label, "for")) {
      auto found = by_id_.find(*target);
      if (found != by_id_.end() && IsLabelable(*found->second)) control = found->second;
    } else {
      control = FirstLabelableIn(*label);
    }
    if (control) labels_[control].push_back(label);
  }
}

std::string ControlLabels::LabelText(const DomNode& control) const {
  auto found = labels_.find(&control);
  if (found == labels_.end()) return {};
  std::string text;
  for (const DomNode* label : found->second) AppendWithSpace(text, LabelTextOf(*label));
  return text;
}

std::string ControlLabels::RowHeadingText(const DomNode& control) const {
  auto found = row_headings_.find(&control);
  return found == row_headings_.end() ? std::string() : LabelTextOf(*found->second);
}

std::string ControlLabels::TextOfIds(std::string_view ids) const {
  std::string text;
  for (std::string_view id : SplitAtHtmlSpaces(ids)) {
    auto found = by_id_.find(std::string(id));
    if (found != by_id_.end()) AppendWithSpace(text, LabelTextOf(*found->second));
  }
  return text;
}

std::string LabelTextOf(const DomNode& element) {
  const std::string raw = DescendantText(element, HoldsNoLabelText);
  // A no-break space (UTF-8 C2 A0) separates words like any space.
  std::string spaced;
  spaced.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const bool no_break = raw[i] == '\xC2' && i + 1 < raw.size() && raw[i + 1] == '\xA0';
    spaced += no_break ? ' ' : raw[i];
    if (no_break) ++i;
  }
  return CollapseSpaces(spaced);
}

}  // namespace kakikomi
