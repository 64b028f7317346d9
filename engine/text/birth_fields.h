// Birth date text boxes: the whole date in one of seven forms, or one piece
// (western, era or two-digit year, month, day) per box.
#pragma once

#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Pieces FillBirth reports having recorded; kBirthNothing when it recorded none.
enum BirthPiece : int {
  kBirthNothing = -1,
  kBirthWholeDate = 0,
  kBirthWesternYear = 1,
  kBirthEraYear = 2,
  kBirthTwoDigitYear = 3,
  kBirthMonth = 10,
  kBirthDay = 20,
};

// `mode` 0 text input, 3 tel input; `part` 0 as the label asks, 10 month,
// 20 day. Sets no done flag and no field code: the caller does, from the result.
int FillBirth(int mode, int part, const std::string& label, int index, PageElementTable& table,
              const CData& data);

// The whole date as the text around the box shows it (A after, B before the
// box), else in the user's chosen format.
std::string FormatBirthDate(const std::string& after, const std::string& before, const CData& data);

}  // namespace kakikomi
