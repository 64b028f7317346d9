// The caption a person reads beside a radio button or check box, for the
// fill report: the text of its <label> (by for= or by wrapping it), or else
// the text right after it up to the next control or line break, or the text
// right before it where the page writes captions in front of their boxes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/dom/control_labels.h"
#include "engine/dom/dom_node.h"

namespace kakikomi {

// Captions (UTF-8) of `boxes`, elements of the tree under `root` whose
// labels `labels` holds.
std::unordered_map<const DomNode*, std::string> ChoiceCaptions(
    const DomNode& root, const ControlLabels& labels, const std::vector<const DomNode*>& boxes);

}  // namespace kakikomi
