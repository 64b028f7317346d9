#include "engine/dom/choice_captions.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/dom/element_facts.h"

namespace kakikomi {
namespace {

// Elements that run on inside a line; any other element starts and ends one.
const char* const kInlineTags[] = {
    "a",    "abbr",  "b",    "bdi",    "bdo",  "cite", "code", "data", "dfn", "em",   "font",
    "i",    "img",   "kbd",  "label",  "mark", "nobr", "q",    "rp",   "rt",  "ruby", "s",
    "samp", "small", "span", "strong", "sub",  "sup",  "time", "tt",   "u",   "var"};
// Elements whose content is no text a person reads beside a box.
const char* const kSkippedTags[] = {"script", "style", "template", "head", "option", "noscript"};
const char* const kControlTags[] = {"input", "select", "textarea", "button"};

// A long sentence beside a box (a consent text) is shown by its start.
constexpr size_t kMostCaptionCharacters = 80;

template <size_t N>
bool InList(std::string_view name, const char* const (&list)[N]) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

bool Labelable(const DomNode& element) {
  if (element.tag == "input") return ReportedInputType(element) != "hidden";
  return element.tag == "select" || element.tag == "textarea" || element.tag == "button" ||
         element.tag == "meter" || element.tag == "output" || element.tag == "progress";
}

// The page read as a line of texts, controls and breaks.
struct Piece {
  enum class Kind { kText, kControl, kBreak } kind;
  const DomNode* node;  // text or control
};

struct PageReading {
  std::vector<Piece> pieces;
  std::unordered_map<const DomNode*, size_t> control_at;
  std::unordered_map<const DomNode*, std::string> label_of;  // first label of each control
};

PageReading Read(const DomNode& root) {
  PageReading reading;
  std::unordered_map<std::string, const DomNode*> first_with_id;
  std::vector<std::pair<std::string, const DomNode*>> labels_for;  // (for=, label)
  std::vector<const DomNode*> open_labels, unclaimed_labels;
  std::unordered_set<const DomNode*> claimed;
  auto label_control = [&](const DomNode* label, const DomNode* control) {
    reading.label_of.emplace(control, CollapsedText(*label));
  };

  struct Frame {
    const DomNode* node;
    size_t next;
  };
  std::vector<Frame> stack{{&root, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const DomNode& node = *frame.node;
    if (frame.next == node.children.size()) {
      if (node.type == DomNode::Type::kElement && &node != &root) {
        if (node.tag == "label") open_labels.pop_back();
        if (!InList(node.tag, kInlineTags)) reading.pieces.push_back({Piece::Kind::kBreak, &node});
      }
      stack.pop_back();
      continue;
    }
    const DomNode& child = *node.children[frame.next++];
    if (child.type == DomNode::Type::kText) {
      reading.pieces.push_back({Piece::Kind::kText, &child});
      continue;
    }
    if (child.type != DomNode::Type::kElement || InList(child.tag, kSkippedTags)) continue;
    if (const std::string* id = AttributeOf(child, "id")) first_with_id.emplace(*id, &child);
    if (Labelable(child)) {
      for (const DomNode* label : open_labels) {
        if (AttributeOf(*label, "for") || claimed.count(label)) continue;
        claimed.insert(label);
        label_control(label, &child);
      }
    }
    if (InList(child.tag, kControlTags)) {
      reading.control_at[&child] = reading.pieces.size();
      reading.pieces.push_back({Piece::Kind::kControl, &child});
      continue;  // a control's own content is no caption
    }
    if (!InList(child.tag, kInlineTags)) reading.pieces.push_back({Piece::Kind::kBreak, &child});
    if (child.tag == "label") {
      open_labels.push_back(&child);
      if (const std::string* target = AttributeOf(child, "for"))
        labels_for.emplace_back(*target, &child);
    }
    stack.push_back({&child, 0});
  }
  for (const auto& [target, label] : labels_for) {
    auto found = first_with_id.find(target);
    if (found != first_with_id.end() && Labelable(*found->second))
      label_control(label, found->second);
  }
  return reading;
}

// The texts from the piece after (or before) `at` up to the next control or
// break, in page order.
std::string TextBeside(const PageReading& reading, size_t at, bool after) {
  std::vector<const DomNode*> texts;
  for (size_t i = at; after ? i + 1 < reading.pieces.size() : i > 0;) {
    i = after ? i + 1 : i - 1;
    const Piece& piece = reading.pieces[i];
    if (piece.kind != Piece::Kind::kText) break;
    texts.push_back(piece.node);
  }
  if (!after) std::reverse(texts.begin(), texts.end());
  std::string raw;
  for (const DomNode* text : texts) raw += text->text;
  return CollapseSpaces(raw);
}

// The boxes of a group stand after their captions (男<input> 女<input>)
// when the group's last box has no text after it; otherwise the captions
// follow the boxes. The group: the boxes of one name next to each other.
std::string UnlabelledCaption(const PageReading& reading, size_t at) {
  const std::string after = TextBeside(reading, at, true);
  const std::string before = TextBeside(reading, at, false);
  if (after.empty() || before.empty()) return after.empty() ? before : after;
  const std::string* name = AttributeOf(*reading.pieces[at].node, "name");
  size_t last = at;
  for (size_t i = at + 1; name && i < reading.pieces.size(); ++i) {
    const Piece& piece = reading.pieces[i];
    if (piece.kind != Piece::Kind::kControl) continue;
    const std::string* other = AttributeOf(*piece.node, "name");
    if (!other || *other != *name) break;
    last = i;
  }
  return TextBeside(reading, last, true).empty() ? before : after;
}

// The first characters of a UTF-8 text.
std::string Shortened(const std::string& text) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == kMostCaptionCharacters) return text.substr(0, i) + "…";
  }
  return text;
}

}  // namespace

std::unordered_map<const DomNode*, std::string> ChoiceCaptions(
    const DomNode& root, const std::vector<const DomNode*>& boxes) {
  std::unordered_map<const DomNode*, std::string> captions;
  if (boxes.empty()) return captions;
  const PageReading reading = Read(root);
  for (const DomNode* box : boxes) {
    std::string caption;
    if (auto label = reading.label_of.find(box); label != reading.label_of.end())
      caption = label->second;
    if (auto at = reading.control_at.find(box); caption.empty() && at != reading.control_at.end())
      caption = UnlabelledCaption(reading, at->second);
    captions[box] = Shortened(caption);
  }
  return captions;
}

}  // namespace kakikomi
