// The forms of a reading a page may ask for: Japan Post writes readings in
// half-width katakana, boxes want full-width katakana or hiragana. Texts are
// CP932.
#pragma once

#include <string>
#include <string_view>

namespace kakikomi {

// Half-width katakana (voiced marks joined to their kana) and ASCII become
// full-width; everything else is kept.
std::string WideKatakana(std::string_view text);

// Full-width katakana become hiragana; ヴ, ヵ and ヶ, which CP932 has no
// hiragana for, and everything else are kept.
std::string HiraganaOf(std::string_view text);

}  // namespace kakikomi
