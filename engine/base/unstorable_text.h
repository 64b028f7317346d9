// Text that the stores cannot keep. Profiles, standard texts and backups are
// CP932 byte for byte, so a character CP932 lacks would be saved as "?" and
// filled into pages that way; such text is named to the user and refused,
// never replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kakikomi {

// The characters of `utf8` that a store would not keep, each once, in the
// order they first appear (UTF-8): those CP932 lacks (𠮷, emoji, é) and
// those of the private-use area, which CP932 keeps only as the user-defined
// characters of one Windows machine. Malformed UTF-8 counts as U+FFFD.
std::vector<std::string> UnstorableCharacters(std::string_view utf8);

// The first byte sequence of CP932 text that is no standard character: a
// lead byte without its trail byte, an undefined code, or a user-defined
// one (lead bytes 0xF0-0xF9). Empty when every character is defined;
// otherwise its bytes, as "0xF0 0x40".
std::string FirstUndefinedBytes(std::string_view sjis);

// A character named for a message: 「𠮷」(U+20BB7).
std::string NamedCharacter(std::string_view utf8_character);

// The message for a box or field `label` (UTF-8) holding `characters`:
// "”label” の「𠮷」(U+20BB7) は保存できない文字です。" and why.
std::string UnstorableMessage(std::string_view label, const std::vector<std::string>& characters);

}  // namespace kakikomi
