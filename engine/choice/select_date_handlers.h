// Select handlers for the age and the birth date: age lists and brackets
// (20代, 30～39歳, 40歳以上, 20代前半 ...), and the year, era, month and day
// lists in their many shapes, one after the other through the date flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Option index per age 0..99, -1 where no option covers the age.
using AgeTable = std::array<int8_t, 100>;

// Maps every age from 10 up to the option that covers it, for options in
// ascending order; `decade_unit_after` says the page prints 代 after the
// list, so bare decades (10, 20 ...) are brackets too.
AgeTable MapAgesToOptions(std::vector<std::string> options, bool decade_unit_after,
                          const CData& data);

// Picks the option covering the profile's age.
bool FillSelectAge(const std::string& label, const std::string& tag, int select,
                   const std::string& name, PageElementTable& table, const CData& data);

// Picks the part of the birth date the list asks for (century, year, era,
// era year, month or day) and moves the date flags and LastFieldCode on.
bool FillSelectBirth(const std::string& label, const std::string& tag, int select,
                     const std::string& name, PageElementTable& table, const CData& data);

// The half- and full-width decimal forms of a number (35, ３５).
std::string HalfWidthNumber(int n);
std::string FullWidthNumber(int n, const CData& data);

}  // namespace kakikomi
