// The labels a page gives its controls, worked out as a browser does: a
// <label> with for= labels the element that id names, one without labels
// its first labelable descendant; aria-labelledby names elements by id; the
// rows of a <dl> or <table> give their controls a heading. All give texts
// the live model reads the same way in the page.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/dom/dom_node.h"

namespace kakikomi {

class ControlLabels {
 public:
  // Indexes the labels and ids of the tree under `root` (the document);
  // template contents belong to no document and are left out.
  explicit ControlLabels(const DomNode& root);

  // The texts of the labels of `control` in tree order, one space between
  // them (UTF-8); empty when nothing labels it.
  std::string LabelText(const DomNode& control) const;
  // The texts of the elements named by `ids` (aria-labelledby: ids separated
  // by white space), in its order; ids that name nothing are passed over.
  std::string TextOfIds(std::string_view ids) const;
  // The text of the heading of the row `control` stands in: the <dt> before
  // the <dd> around it, or the <th> before the <td> around it, in its row.
  std::string RowHeadingText(const DomNode& control) const;

 private:
  std::unordered_map<std::string, const DomNode*> by_id_;  // the first element of each id
  std::unordered_map<const DomNode*, std::vector<const DomNode*>> labels_;
  std::unordered_map<const DomNode*, const DomNode*> row_headings_;  // control to <dt> or <th>
};

// An element's text as a label gives it: its text nodes in order, without
// what sits inside lists, text areas, scripts, styles and templates, with
// no-break spaces read as spaces and white space collapsed.
std::string LabelTextOf(const DomNode& element);

}  // namespace kakikomi
