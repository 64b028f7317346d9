// What the page's own words ask of a value's form, over the user's stored
// setting: a number with or without hyphens, the mobile or the home phone,
// a date in the Japanese era. Read from the text after the box (where
// examples stand) and the label before it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// What the page says about hyphens in a number: 0 nothing, 1 asks for none,
// 2 asks for or shows them. The text after the box decides first (the
// hyphen hint the rules have always read), then the label before it, where
// only a phrase refusing hyphens or an example such as 03-1234-5678 counts.
int HyphensAsked(const PageElementTable& table, const CData& data);

// Whether the page shows hyphens in an example of the number itself
// (digits, a hyphen, digits): the only sign a phone-number input takes them.
bool HyphenatedExampleShown(const PageElementTable& table, const CData& data);

// The phone a box labelled for a phone number asks for, given the kind the
// rules found (home or mobile): a mobile number's example (090-...), a note
// after the box that asks for the mobile phone, or the daytime number the
// user set (日中連絡のつく番号), or eleven digits asked (11桁, 01133335555)
// turn a home phone box into a mobile one.
// Returns the kind to fill; any other kind passes unchanged.
int PhoneKindAsked(int kind, const PageElementTable& table, const CData& data);

// The whole birth date in the form a text shows for it, where it shows one
// in words or letters: 和暦 or 年号 ask for the era (昭和50年4月9日), and
// YYYY年MM月DD日, yyyy/mm/dd and the like give the marks and whether month
// and day take a leading zero. Nothing where the text shows neither.
std::optional<std::string> BirthDateAsked(const std::string& text, const CData& data);

// The text without the hyphens that stand between letters or kana (data-
// attributes, カレンダー): only a hyphen beside a digit or a date letter is
// an example of a date's marks.
std::string WithoutStrayHyphens(const std::string& text, const CData& data);

// 1975年04月09日: the date with the kanji marks and a leading zero, which an
// example such as 1975年04月09日 shows.
std::string PaddedKanjiDate(const CData& data);

// The kind a box labelled for the name asks for: a name box that takes a
// nickname as well (お名前（ニックネームでも可）) takes the user's nickname,
// since such a name is shown to others. Any other kind passes unchanged.
int NameKindAsked(int kind, const PageElementTable& table, const CData& data);

}  // namespace kakikomi
