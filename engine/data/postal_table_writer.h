// Writes the postal code table file from the rows of the source data; the
// build makes the installed table with it, and tests make small ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kakikomi {

// One address of one postal code. Texts are CP932; readings as the source
// writes them (half-width katakana), empty where it has none.
struct PostalRow {
  std::string code;  // seven ASCII digits
  std::string prefecture, prefecture_reading;
  std::string city, city_reading;
  std::string town, town_reading;
};

// The file's bytes for `rows`, in any order; a row given twice is kept once,
// and the addresses of one code keep their order. False, with the reason,
// when a row cannot be stored: a code that is not seven digits, a text over
// 255 bytes, or more prefectures or cities than the file can number.
bool WritePostalTable(std::vector<PostalRow> rows, std::string_view source, std::string* bytes,
                      std::string* error);

}  // namespace kakikomi
