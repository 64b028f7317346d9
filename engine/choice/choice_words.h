// Choices read by what they say to a person. A button's caption (the text
// beside it) decides; its value counts only where it is itself a word the
// rules know (male, 女性), never a code (1, 2, 0). A list whose options are
// sentences (男性として占う) is still a list of the two sexes.
#pragma once

#include <string>

#include "engine/core/cdata.h"

namespace kakikomi {

// The caption a button is read by: its own caption, or where the page gives
// it none, its value when that value is a word (a sex word in English is
// read as 男 or 女); empty for a code.
std::string CaptionOrValueWord(const std::string& caption, const std::string& value,
                               const CData& data);

// Whether an option list (as ExtractOptionList gives it) offers the two
// sexes as answers of at most five options, each sex's option beginning
// with its word however long it runs.
bool OffersBothSexes(const std::string& list, const CData& data);

}  // namespace kakikomi
