// Decoders for the encodings Japanese pages come in, with a browser's
// handling of bytes that form no character (the WHATWG Encoding Standard):
// a broken sequence gives one U+FFFD, and the byte that broke it is read
// again when it could start something else. A decoder that skipped one byte
// per error would read a mislabelled page differently from the live tab.
#pragma once

#include <string>
#include <string_view>

namespace kakikomi {

// Decodes `bytes` into UTF-8 when `encoding` is "UTF-8", "CP932" (Shift_JIS
// and its labels) or "EUC-JP-MS" (EUC-JP), and returns true; false for any
// other encoding, leaving `utf8` alone.
bool DecodeAsBrowser(std::string_view bytes, std::string_view encoding, std::string* utf8);

// Appends the UTF-8 bytes of the character `c`.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace kakikomi
