// Postal code and address boxes: the code whole or split, the address whole
// or spread over boxes for prefecture, city, town, block and building.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Records the postal code for a text input (mode 0) or tel input (mode 3).
bool FillZip(int mode, int index, PageElementTable& table, const CData& data);

// Records the address or the part of it this box asks for. `textarea` is 1
// for a text area; `part` is 0, 1 or 2. True when a value was recorded.
bool FillAddress(int textarea, int part, const std::string& label, int index,
                 PageElementTable& table, const CData& data);

// What a label says about hyphens: 0 nothing, 1 asks for none, 2 asks for or
// shows one. Shared with the phone boxes.
int HyphenHint(const std::string& text, const CData& data);

}  // namespace kakikomi
