// Boxes that ask for the reading of the address or of one of its parts
// (住所フリガナ, 都道府県カナ, 市区町村ふりがな): they receive the reading the
// program found in the postal code table for the profile's own address, in
// katakana or hiragana as the label says, or stay empty.
#pragma once

#include <optional>
#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

enum class AddressPart {
  kWhole,       // 住所
  kPrefecture,  // 都道府県
  kCity,        // 市区町村
  kTown,        // 町域, 町村
  kOther,       // 番地, 建物: nothing to read them from
};

enum class ReadingScript { kKatakana, kHiragana };

// What a reading box asks for, as the classifier found it.
struct AddressReadingAsk {
  AddressPart part = AddressPart::kOther;
  ReadingScript script = ReadingScript::kKatakana;
};

// The address part whose reading `reading_word` (カナ, ふりがな) asks for
// where it follows an address word in `label` (都道府県カナ); nullopt when it
// follows none, and is the reading of something else, such as the name.
std::optional<AddressPart> AddressPartRead(const std::string& label,
                                           const std::string& reading_word, const CData& data);

// Records the reading `ask` names in the text input or text area (the
// classifier's modes) at `index`. Nothing is recorded, and false returned, where the
// profile has no reading for it or the box is too short to hold it whole.
bool FillAddressReading(int mode, const AddressReadingAsk& ask, int index, PageElementTable& table,
                        const CData& data);

}  // namespace kakikomi
