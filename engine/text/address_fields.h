// Postal code and address boxes: the code whole or split, the address whole
// or spread over boxes for prefecture, city, town, block and building.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// LastFieldCode values the address filler leaves: what the last address box
// received. The classifier treats 2140 to 2178 as "an address part was just
// filled" and continues with the next box.
enum AddressPartCode : int {
  kAddressFromCity = 2141,        // the whole address, asked from the city on
  kAddressFromCityBanchi = 2142,  // the same, the label naming the block number
  kAddressFromCityTown = 2143,    // the same, the label naming the town or village
  kAddressWhole = 2144,           // the whole address
  kAddressTownOn = 2150,          // town or block number and building moved here
  kAddressTownOnTown = 2151,      // town, block number and building, a town box
  kAddressBanchiOn = 2161,        // block number and building, a block-number box
  kAddressBuilding = 2179,        // the building
};

// Records the postal code for a text input (mode 0) or tel input (mode 3).
// False only for a job-title box that matched the postal code by its name.
bool FillZip(int mode, int index, PageElementTable& table, const CData& data);

// Records the address or the part of it this box asks for. `textarea` is 1
// for a text area; `part` is 0, 1 or 2. True when a value was recorded.
bool FillAddress(int textarea, int part, const std::string& label, int index,
                 PageElementTable& table, const CData& data);

// What a label says about hyphens: 0 nothing, 1 asks for none, 2 asks for or
// shows one. Shared with the phone boxes.
int HyphenHint(const std::string& text, const CData& data);

// Deletes every occurrence of `value` from the value recorded for the element
// just before this box (a text input or a textarea); true when something was
// deleted. `textarea` says which kind this box is.
bool RemoveFromPrevious(const std::string& value, int textarea, int index, PageElementTable& table);

// Whether a label asks for the town, the town area, the block number, the
// building or the rest of the address. In pass 1 (labels from the name
// attribute) the town and building tests also take the attribute words.
bool IsTownText(const std::string& text, const CData& data, int pass);
bool IsTownAreaText(const std::string& text, const CData& data);
bool IsBanchiText(const std::string& text, const CData& data);
bool IsBuildingText(const std::string& text, const CData& data, int pass);
bool IsAddressRestText(const std::string& text, const CData& data);

}  // namespace kakikomi
