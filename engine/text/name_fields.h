// Name boxes: the whole name in one box, or family and given name in a pair
// of boxes, in kanji, hiragana, katakana or romaji.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Name forms FillName is asked for.
enum NameVariant : int {
  kNameRomaji = 0,
  kNameHiragana = 1,
  kNameKatakana = 2,
  kNameKanji = 3,
  kNameHiraganaGivenFirst = 11,
  kNameKatakanaGivenFirst = 12,
  kNameKanjiGivenFirst = 13,
};

// Records the name in this text box, or in this box and the next when they
// form a pair. Always true.
bool FillName(int variant, const std::string& entry_label, int index, PageElementTable& table,
              const CData& data);

// Whether either text holds a lower-case vowel: a page that writes romaji
// with small letters wants names with capital initials.
bool ContainsVowel(const std::string& a, const std::string& b);

// YAMADA -> Yamada: the first character kept, the letters after it made
// small, single-byte marks after it (apostrophes, hyphens, spaces) dropped.
std::string RomajiCapitalize(const std::string& text);

}  // namespace kakikomi
