/*
 * Finds text a CP932 store would not keep and words the message that refuses it. Each check
 * converts one character at a time with the sjis_text conversions and counts a "?" they add as a
 * failure: UnstorableCharacters goes from UTF-8 to CP932, and FirstUndefinedBytes goes from CP932
 * back to UTF-8. NamedCharacter formats each character found, and UnstorableMessage joins them.
 */
#include "engine/base/unstorable_text.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

bool PrivateUse(char32_t code_point) { return code_point >= 0xE000 && code_point <= 0xF8FF; }

// The conversions put "?" where they find no character.
bool Converts(std::string_view from, const std::string& to) {
  // A "?" in the input converts to itself, so only a "?" that the conversion added counts as a
  // failure.
  return to.find('?') == std::string::npos || from == "?";
}

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  // The width is a minimum: U+20BB7 with 4 digits prints 20BB7.
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

}  // namespace

std::vector<std::string> UnstorableCharacters(std::string_view utf8) {
  std::vector<std::string> found;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t code_point;
    const size_t length = DecodeUtf8At(utf8, pos, &code_point);
    const std::string_view character = utf8.substr(pos, length);
    pos += length;
    if (code_point < 0x80) continue;
    const bool kept = code_point != 0xFFFD && !PrivateUse(code_point) &&
                      Converts(character, Utf8ToSjis(character));
    // Every malformed byte is listed as the same U+FFFD, so all of them take one entry.
    const std::string named = code_point == 0xFFFD ? "\xEF\xBF\xBD" : std::string(character);
    if (!kept && std::find(found.begin(), found.end(), named) == found.end())
      found.push_back(named);
  }
  return found;
}

std::string FirstUndefinedBytes(std::string_view sjis) {
  for (size_t pos = 0; pos < sjis.size();) {
    const auto lead = static_cast<unsigned char>(sjis[pos]);
    // A lead byte at the end gives a one-byte substring, which is caught below as a missing trail
    // byte.
    const size_t length = IsLeadByte(lead) ? 2 : 1;
    const std::string_view character = sjis.substr(pos, length);
    const bool user_defined = lead >= 0xF0 && lead <= 0xF9;
    if (character.size() < length || user_defined || !Converts(character, SjisToUtf8(character))) {
      std::string bytes;
      for (char byte : character)
        bytes += (bytes.empty() ? "0x" : " 0x") + Hex(static_cast<unsigned char>(byte), 2);
      return bytes;
    }
    pos += length;
  }
  return {};
}

std::string NamedCharacter(std::string_view utf8_character) {
  char32_t code_point;
  DecodeUtf8At(utf8_character, 0, &code_point);
  return "「" + std::string(utf8_character) + "」(U+" + Hex(code_point, 4) + ")";
}

std::string UnstorableMessage(std::string_view label, const std::vector<std::string>& characters) {
  std::string named;
  for (const std::string& character : characters)
    named += (named.empty() ? "" : "、") + NamedCharacter(character);
  return "”" + std::string(label) + "” の" + named +
         " は保存できない文字です。\n応募手帖のデータはシフトJIS (CP932) "
         "で保存するため、この文字は使えません。別の文字に置き換えてください。";
}

}  // namespace kakikomi
