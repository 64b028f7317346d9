// A page's body as the extension sends it: the browser's own XML
// serialisation of the live element (XMLSerializer), read back into the
// model's node tree. The browser writes it in native code, far faster than
// a script can walk the page, and unlike HTML it is read back without any of
// the HTML parser's repairs, so the tree keeps whatever nesting the page's
// scripts built.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/dom/dom_node.h"

namespace kakikomi::bridge {

// The body element with its subtree, or null with `reason` set when the
// text does not hold one element or nests deeper than kMaxTreeDepth.
// Comments are kept, processing instructions dropped; the XHTML namespace
// declaration the serialiser adds to the body is not an attribute of it.
std::unique_ptr<DomNode> ParseBodyMarkup(std::string_view markup, std::string* reason);

// What the browser's serialiser writes for `body`, as the extension would
// send it: for the seeds and tests that stand in for a browser.
std::string WriteBodyMarkup(const DomNode& body);

}  // namespace kakikomi::bridge
