// Every listed control of a document, numbered as the engine and the
// extension number them (the forms' elements one after another), with the
// key a correction remembers it by.
#pragma once

#include <vector>

#include "engine/core/document_access.h"
#include "engine/data/correction_store.h"

namespace kakikomi {

struct ListedControl {
  FormControl* control = nullptr;
  int form = 0;     // the form's index
  int element = 0;  // the element's index within its form
  int place = 0;    // its index among all listed controls of the document
  ControlKey key;
};

std::vector<ListedControl> ListedControls(HtmlDocument& document);

}  // namespace kakikomi
