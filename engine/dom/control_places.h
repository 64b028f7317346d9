// Where each control of a body stands: its number among the body's input,
// select and textarea elements in tree order, leaving out the contents of
// templates, which belong to no document. The body's serialisation marks
// each control's tag with it (engine/core/place_mark.h), and the browser
// extension counts the controls of a live page the same way, so both models
// tie a tag to the same control.
#pragma once

#include <unordered_map>

#include "engine/dom/dom_node.h"

namespace kakikomi {

using ControlPlaces = std::unordered_map<const DomNode*, int>;

ControlPlaces PlaceControls(const DomNode& body);

}  // namespace kakikomi
