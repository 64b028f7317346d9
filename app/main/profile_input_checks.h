// ProfileInputChecks: what the add dialog checks in the values themselves,
// beyond the missing items: text the stores cannot keep, mail addresses
// typed whole, postal codes and phone numbers pasted whole into their first
// box, their digits, and a birth date that is a real day. No widgets here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main/user_profile_form.h"
#include "engine/base/clock.h"

namespace kakikomi::app {

// The boxes a whole code is cut into, in order (stored text positions).
inline constexpr std::array<int, 2> kZipBoxes = {10, 11};
inline constexpr std::array<std::array<int, 3>, 3> kPhoneBoxes = {
    {{16, 17, 18}, {19, 20, 21}, {22, 23, 24}}};
// Each mail account box with its domain box.
inline constexpr std::array<std::pair<int, int>, 2> kMailBoxes = {{{7, 8}, {9, 27}}};

// The message for the first of the 28 boxes (UTF-8, stored order) holding
// characters the stores cannot keep; nothing when every box can be stored.
std::optional<std::string> UnstorableInput(const std::array<std::string, kProfileTextCount>& utf8);

// A mail address typed or pasted whole ("taro@example.jp", with a half- or
// full-width at sign): the account and the domain. Nothing without an at
// sign. Cut at the first one: neither part of an address holds another.
std::optional<std::pair<std::string, std::string>> SplitMailAddress(const std::string& utf8);

// A whole postal code ("160-0023", "〒1600023") or phone number
// ("03-1234-5678") put into one of its boxes, as the parts of its boxes
// (half-width digits). Phone numbers need their separators, since
// their parts vary in length; postal codes are 3 + 4. Nothing when the text
// is no such whole code.
std::optional<std::vector<std::string>> SplitWholeCode(const std::string& utf8, bool postal);

// The western year at a birth-year list position (1-70 are 1900-1969, 71 is
// "----", then 1970 on, one a year, past 2025 as well).
int BirthYearAt(int position);

// The message for the first value of a complete `form` (texts CP932, no
// spaces but in the password) that is not what its item asks: a mail
// address, the postal code's 3 + 4 digits, a phone number's digits, a birth
// date that is no real day or lies after `today`. Nothing when all are.
std::optional<std::string> InputProblem(const UserForm& form, CalendarDate today);

}  // namespace kakikomi::app
