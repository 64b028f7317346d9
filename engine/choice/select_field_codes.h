// The LastFieldCode values of the select handlers: the profile item filled
// last. 1020 to 1060 are the parts of the birth date; while the last item is
// one of them, the next list is offered as the next part without a label.
#pragma once

namespace kakikomi {

inline constexpr int kCodeSex = 1010;
inline constexpr int kCodeCentury = 1020;     // "19" or "20"
inline constexpr int kCodeWholeYear = 1021;   // western
inline constexpr int kCodeYearDigits = 1022;  // last two, third or last digit
inline constexpr int kCodeEraYear = 1030;
inline constexpr int kCodeMonth = 1040;
inline constexpr int kCodeDay = 1050;
inline constexpr int kCodeEraName = 1060;
inline constexpr int kCodeAge = 1070;
inline constexpr int kCodeJob = 1080;  // occupation, industry or job type
inline constexpr int kCodeMarriage = 1090;
inline constexpr int kCodeBloodType = 1100;
inline constexpr int kCodeSeiza = 1110;
inline constexpr int kCodeToDouHuKen = 1150;
inline constexpr int kCodeMobileDomain = 1160;
inline constexpr int kCodeRegion = 1170;

inline bool IsBirthDateCode(int code) { return code >= kCodeCentury && code <= kCodeEraName; }

}  // namespace kakikomi
