/*
 * Numbers the body's input, select and textarea elements from zero in tree order with an explicit
 * stack, leaving out everything under a template.
 */
#include "engine/dom/control_places.h"

#include <vector>

namespace kakikomi {

ControlPlaces PlaceControls(const DomNode& body) {
  ControlPlaces places;
  int next = 0;
  // Iterative, in tree order: pages nest deeper than a stack would allow.
  std::vector<const DomNode*> pending;
  // Children are pushed in reverse so that the first child is popped first, which keeps the
  // numbering in tree order.
  for (size_t i = body.children.size(); i-- > 0;) pending.push_back(body.children[i].get());
  while (!pending.empty()) {
    const DomNode& node = *pending.back();
    pending.pop_back();
    if (node.type != DomNode::Type::kElement || node.tag == "template") continue;
    if (node.tag == "input" || node.tag == "select" || node.tag == "textarea")
      places.emplace(&node, next++);
    for (size_t i = node.children.size(); i-- > 0;) pending.push_back(node.children[i].get());
  }
  return places;
}

}  // namespace kakikomi
