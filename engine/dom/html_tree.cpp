#include "engine/dom/html_tree.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/dom/element_facts.h"
#include "engine/dom/markup_scan.h"

namespace kakikomi {
namespace {

void* GumboAllocate(void*, size_t size) {
  void* block = std::malloc(size);
  if (!block) std::abort();  // gumbo cannot recover from a failed allocation
  return block;
}
void GumboDeallocate(void*, void* block) { std::free(block); }

const GumboVector* ChildrenOf(const GumboNode* node) {
  switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
      return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
      return &node->v.element.children;
    default:
      return nullptr;
  }
}

// Frees what gumbo allocated for a node whose children have been taken
// (copied or put aside): its text or attributes, its list of children and
// the node. The copy frees node by node so that gumbo's tree shrinks while
// the model's grows, instead of both being whole at once.
void FreeNode(GumboNode* node) {
  switch (node->type) {
    case GUMBO_NODE_DOCUMENT: {
      GumboDocument& document = node->v.document;
      std::free(document.children.data);
      std::free(const_cast<char*>(document.name));
      std::free(const_cast<char*>(document.public_identifier));
      std::free(const_cast<char*>(document.system_identifier));
      break;
    }
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
      GumboVector& attributes = node->v.element.attributes;
      for (unsigned i = 0; i < attributes.length; ++i) {
        auto* attribute = static_cast<GumboAttribute*>(attributes.data[i]);
        std::free(const_cast<char*>(attribute->name));
        std::free(const_cast<char*>(attribute->value));
        std::free(attribute);
      }
      std::free(attributes.data);
      std::free(node->v.element.children.data);
      break;
    }
    default:  // text, white space, CDATA, comments
      std::free(const_cast<char*>(node->v.text.text));
      break;
  }
  std::free(node);
}

// Frees the nodes in `roots` with everything below them. Iterative:
// gumbo_destroy_output recurses and deep pages would overflow the stack.
void FreeTrees(std::vector<GumboNode*> roots) {
  while (!roots.empty()) {
    GumboNode* node = roots.back();
    roots.pop_back();
    if (const GumboVector* children = ChildrenOf(node))
      for (unsigned i = 0; i < children->length; ++i)
        roots.push_back(static_cast<GumboNode*>(children->data[i]));
    FreeNode(node);
  }
}

std::string TagName(const GumboElement& element) {
  std::string name;
  if (element.tag != GUMBO_TAG_UNKNOWN) {
    name = gumbo_normalized_tagname(element.tag);
  } else {
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    name.assign(piece.data, piece.length);
  }
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// The parts of the text that browsers keep as the text of a <noscript>.
class NoscriptText {
 public:
  explicit NoscriptText(std::vector<std::pair<size_t, size_t>> ranges)
      : ranges_(std::move(ranges)) {}
  // Whether the node that starts at `offset` lies inside such a text.
  bool Covers(size_t offset) const {
    auto after = std::upper_bound(ranges_.begin(), ranges_.end(), offset,
                                  [](size_t at, const auto& range) { return at < range.first; });
    return after != ranges_.begin() && offset < std::prev(after)->second;
  }
  // The text that follows a <noscript> start tag ending at `tag_end`, or
  // null when the scan saw no such element there.
  const std::pair<size_t, size_t>* StartingAt(size_t tag_end) const {
    auto found =
        std::lower_bound(ranges_.begin(), ranges_.end(), std::make_pair(tag_end, size_t{0}));
    return found != ranges_.end() && found->first == tag_end ? &*found : nullptr;
  }

 private:
  std::vector<std::pair<size_t, size_t>> ranges_;
};

// Where the node's source begins, for nodes that came from the text.
bool SourceOffset(const GumboNode* node, size_t* offset) {
  switch (node->type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
      if (node->v.element.original_tag.length == 0) return false;
      *offset = node->v.element.start_pos.offset;
      return true;
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_COMMENT:
      if (node->v.text.original_text.length == 0) return false;
      *offset = node->v.text.start_pos.offset;
      return true;
    default:
      return false;
  }
}

}  // namespace

ParsedHtml ParseHtml(std::string_view utf8) {
  ParsedHtml parsed;
  const MarkupScan scan = ScanMarkup(utf8, kMaxMarkupDepth);
  if (scan.too_deep) {
    parsed.error = "markup nested more than " + std::to_string(kMaxMarkupDepth) + " levels deep";
    return parsed;
  }
  parsed.form_end_offsets = scan.form_end_offsets;
  const NoscriptText noscript(scan.noscript_text);

  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &GumboAllocate;
  options.deallocator = &GumboDeallocate;
  options.max_errors = 0;  // recorded errors copy the open elements and cost memory
  GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());

  parsed.document = std::make_unique<DomNode>();
  parsed.document->tag = "#document";

  // Depth-first, children in order. A frame is a gumbo node whose children
  // are being copied into `into` (at depth `depth`); `above` takes them
  // instead once `into` is at the depth limit. A node is freed once its
  // frame ends, so gumbo's tree shrinks while the model's grows.
  struct Frame {
    GumboNode* node;
    unsigned next_child;
    DomNode* into;
    int depth;
    DomNode* above;
  };
  std::vector<Frame> stack;
  GumboNode* current = nullptr;  // taken from its parent, neither freed nor framed yet
  // Frees what was not copied, whether or not the copy finished.
  auto free_rest = [&] {
    std::vector<GumboNode*> rest;
    if (current) rest.push_back(current);
    for (const Frame& frame : stack) {
      const GumboVector* children = ChildrenOf(frame.node);
      for (unsigned i = frame.next_child; i < children->length; ++i)
        rest.push_back(static_cast<GumboNode*>(children->data[i]));
      FreeNode(frame.node);
    }
    stack.clear();
    FreeTrees(std::move(rest));
    std::free(output->errors.data);  // with max_errors 0 gumbo records no error in it
    std::free(output);
  };
  try {
    current = output->document;
    stack.push_back({output->document, 0, parsed.document.get(), 0, nullptr});
    current = nullptr;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const GumboVector* children = ChildrenOf(frame.node);
      if (frame.next_child == children->length) {
        FreeNode(frame.node);
        stack.pop_back();
        continue;
      }
      GumboNode* source = static_cast<GumboNode*>(children->data[frame.next_child++]);
      current = source;
      DomNode* parent = frame.into;
      int depth = frame.depth + 1;
      if (frame.depth >= kMaxTreeDepth && frame.above) {
        parent = frame.above;
        depth = frame.depth;
      }
      size_t offset = 0;
      // The parser read a <noscript>'s content as markup; browsers with
      // scripts on see only its text, so the nodes made from it are dropped.
      if (SourceOffset(source, &offset) && noscript.Covers(offset)) {
        current = nullptr;
        FreeTrees({source});
        continue;
      }
      auto node = std::make_unique<DomNode>();
      switch (source->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
          const GumboElement& element = source->v.element;
          node->type = DomNode::Type::kElement;
          node->tag = TagName(element);
          for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            node->attributes.emplace_back(attribute->name, attribute->value);
          }
          // Only forms and the controls they list are ordered by their offsets.
          if (element.original_tag.length > 0 && (node->tag == "form" || IsListedElement(*node)))
            parsed.source_offsets[node.get()] = element.start_pos.offset;
          break;
        }
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
          node->type = DomNode::Type::kText;
          node->text = source->v.text.text;
          break;
        case GUMBO_NODE_COMMENT:
          node->type = DomNode::Type::kComment;
          node->text = source->v.text.text;
          break;
        default:
          current = nullptr;
          FreeTrees({source});
          continue;
      }
      DomNode* added = node.get();
      parent->children.push_back(std::move(node));
      bool copy_children = ChildrenOf(source) != nullptr;
      if (added->tag == "noscript" && source->type == GUMBO_NODE_ELEMENT &&
          source->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
          source->v.element.original_tag.length > 0) {
        const size_t tag_end =
            source->v.element.start_pos.offset + source->v.element.original_tag.length;
        if (const auto* text = noscript.StartingAt(tag_end)) {
          if (text->second > text->first) {
            auto content = std::make_unique<DomNode>();
            content->type = DomNode::Type::kText;
            content->text = std::string(utf8.substr(text->first, text->second - text->first));
            added->children.push_back(std::move(content));
          }
          copy_children = false;
        }
      }
      if (copy_children) {
        stack.push_back({source, 0, added, depth, parent});
      } else {
        FreeTrees({source});
      }
      current = nullptr;
    }
  } catch (...) {
    free_rest();
    throw;
  }
  free_rest();
  return parsed;
}

}  // namespace kakikomi
