// The address spread over the boxes the page offers for it: one box takes
// the whole address; a run of boxes takes its parts (prefecture, city, town,
// block number, building) in order, each box the parts its label, example,
// placeholder or name asks for, and no part twice.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// The parts of an address in the order they are written.
enum AddressPiece : int {
  kPieceNone = -1,
  kPiecePrefecture = 0,
  kPieceCity,
  kPieceTown,
  kPieceBlock,
  kPieceBuilding,
};

// What one text says about the box it labels: the part it begins with and,
// from an example of the value, the part it ends with; kPieceNone where it
// says nothing. `rest` marks a box for "the rest of the address".
struct AddressPartWords {
  int start = kPieceNone;
  int end = kPieceNone;
  bool rest = false;
  bool reading = false;  // the box asks for a reading (カナ) of the address
};

// The part words of a label text (lower case, as the page text holds it).
AddressPartWords AddressPartsOfLabel(const std::string& text, const CData& data);
// The same for a name attribute (lower case).
AddressPartWords AddressPartsOfName(const std::string& name, const CData& data);

// What a text box the rules left unclassified asks for (its label in the
// first pass, its name attribute in the second, lower case): the address
// from the city on where the label names the city in so many words
// (市区町村) with no prefecture or postal code before it, the address where
// the name is one of the address's own (addr01, city, street), not its
// reading; otherwise it stays unclassified (-1). A form whose address is
// done asks for none again.
int AddressKindOfUnclassified(const std::string& label, const PageElementTable& table,
                              const CData& data);

// Whether the page asks for the prefecture in a list right before the box
// at `position` (named for it), filled or not: the boxes after it then leave
// the prefecture out.
bool PrefectureListBefore(int position, const PageElementTable& table, const CData& data);

// Records the address over the run of text boxes that begins with the
// index-th one, the first address box of its form. True when the run holds
// two boxes or more and each received its part; false leaves the box to the
// one-box rule. Sets the address's done flags and the code of the last part.
bool SplitAddressOverBoxes(int index, PageElementTable& table, const CData& data);

}  // namespace kakikomi
