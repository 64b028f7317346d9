#include "engine/dom/choice_captions.h"

#include <algorithm>
#include <string_view>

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

// The page read as a line of texts, controls and breaks.
struct Piece {
  enum class Kind { kText, kControl, kBreak } kind;
  const DomNode* node;  // text or control
};

struct PageReading {
  std::vector<Piece> pieces;
  std::unordered_map<const DomNode*, size_t> control_at;
};

PageReading Read(const DomNode& root) {
  PageReading reading;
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
    if (InList(child.tag, kControlTags)) {
      reading.control_at[&child] = reading.pieces.size();
      reading.pieces.push_back({Piece::Kind::kControl, &child});
      continue;  // a control's own content is no caption
    }
    if (!InList(child.tag, kInlineTags)) reading.pieces.push_back({Piece::Kind::kBreak, &child});
    stack.push_back({&child, 0});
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
    const DomNode& root, const ControlLabels& labels, const std::vector<const DomNode*>& boxes) {
  std::unordered_map<const DomNode*, std::string> captions;
  if (boxes.empty()) return captions;
  const PageReading reading = Read(root);
  for (const DomNode* box : boxes) {
    std::string caption = labels.LabelText(*box);
    if (auto at = reading.control_at.find(box); caption.empty() && at != reading.control_at.end())
      caption = UnlabelledCaption(reading, at->second);
    captions[box] = Shortened(caption);
  }
  return captions;
}

}  // namespace kakikomi
