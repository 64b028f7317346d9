#include "engine/data/birth_date_text.h"

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

// One row per format, in the order of SetInputBirth and BirthFormat.
struct DateFormat {
  const char* separators[3];  // after the year, after the month, after the day
  bool padded;                // month and day with a leading zero below 10
};
constexpr DateFormat kDateFormats[kBirthFormatCount] = {
    {{"/", "/", ""}, true},       // 1975/04/09
    {{"/", "/", ""}, false},      // 1975/4/9
    {{"-", "-", ""}, true},       // 1975-04-09
    {{"-", "-", ""}, false},      // 1975-4-9
    {{"", "", ""}, true},         // 19750409
    {{"年", "月", "日"}, false},  // 1975年4月9日
    {{".", ".", ""}, true},       // 1975.04.09
};

std::string Padded(int n, const std::string& text) { return n < 10 ? "0" + text : text; }

}  // namespace

std::string BirthDateText(int format, const PrivateData& p) {
  const DateFormat& f = kDateFormats[format >= 0 && format < kBirthFormatCount ? format : 0];
  const std::string month = f.padded ? Padded(p.Month, p.MonthHankaku) : p.MonthHankaku;
  const std::string day = f.padded ? Padded(p.Day, p.DayHankaku) : p.DayHankaku;
  return p.YearHankaku + Sjis(f.separators[0]) + month + Sjis(f.separators[1]) + day +
         Sjis(f.separators[2]);
}

}  // namespace kakikomi
