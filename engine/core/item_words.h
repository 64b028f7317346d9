// The dictionary's words that ask for each profile item, so that a fill's
// explanation can name the word it found in a box's label or name
// attribute, and the item a choice was taken for.
#pragma once

#include <string>

#include "engine/core/dictionary.h"

namespace kakikomi {

struct ItemWord {
  std::string item;  // the item, or the items a choice stands for ("Sex", "BirthYear+...")
  std::string word;  // CP932, as the dictionary holds it; empty when none was found
};

// The first word in `text` (a label, or a name attribute made into one when
// `attribute`) that asks for `item`, whose first part decides ("SeiKana" for
// "SeiKana+MeiKana"). With `item` empty, the first item any of whose words
// `text` holds.
ItemWord FindItemWord(const std::string& text, const std::string& item, bool attribute,
                      const Dictionary& dictionary);

}  // namespace kakikomi
