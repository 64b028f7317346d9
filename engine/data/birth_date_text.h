// The whole birth date as text in each of the seven formats users choose
// from (SetInputBirth) and pages show: 1975/04/09, 1975/4/9, 1975-04-09,
// 1975-4-9, 19750409, 1975年4月9日, 1975.04.09.
#pragma once

#include <string>

#include "engine/data/private_data.h"

namespace kakikomi {

inline constexpr int kBirthFormatCount = 7;

// The date of `p` (its half-width year, month and day texts) in `format`;
// a format outside 0-6 counts as 0.
std::string BirthDateText(int format, const PrivateData& p);

}  // namespace kakikomi
