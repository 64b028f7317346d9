/*
 * Decodes page bytes in UTF-8, Shift_JIS (CP932) or EUC-JP into UTF-8, with DecodeAsBrowser
 * picking the decoder by exact encoding name. The two Japanese decoders share one JIS X 0208 table
 * indexed by pointer, and EUC-JP adds a JIS X 0212 table for 0x8F sequences. Both tables are
 * filled once, on first use, by asking the C library's iconv for each cell. AppendUtf8 encodes the
 * code points the decoders produce.
 */
#include "engine/dom/web_decoders.h"

#include <iconv.h>

#include <vector>

namespace kakikomi {
namespace {

constexpr char32_t kNoCharacter = 0;
constexpr char32_t kReplacement = 0xFFFD;

// Cells of the JIS X 0208 table as Shift_JIS reaches them: two rows of 94
// per lead byte, 0x81 to 0xFC without 0xA0 to 0xDF. Pointers 8836 to 10715
// are the user-defined area, which maps straight to the private use area.
constexpr int kJis0208Cells = 60 * 188;
// 8836 is 47 × 188, the first cell of lead 0xF0, and 10715 is the last cell of lead 0xF9, so the
// bytes F040 to F9FC decode to U+E000 to U+E757.
constexpr int kUserDefinedFirst = 8836;
constexpr int kUserDefinedLast = 10715;
constexpr int kJis0212Cells = 94 * 94;

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// The one character the converter `cd` makes of `bytes`, or none.
char32_t CharacterOf(iconv_t cd, const char* bytes, size_t size) {
  char in_buffer[4];
  for (size_t i = 0; i < size; ++i) in_buffer[i] = bytes[i];
  unsigned char out_buffer[8];
  char* in = in_buffer;
  char* out = reinterpret_cast<char*>(out_buffer);
  size_t in_left = size, out_left = sizeof out_buffer;
  // Resets the converter's shift state so that state left over from the previous cell cannot
  // change this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Succeeds only when all input is used and exactly four bytes, one UTF-32 unit, come out; a
  // sequence that gives two characters or none counts as no character.
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1) || in_left != 0 ||
      out_left != sizeof out_buffer - 4)
    return kNoCharacter;
  return out_buffer[0] | out_buffer[1] << 8 | out_buffer[2] << 16 |
         static_cast<char32_t>(out_buffer[3]) << 24;
}

// The tables are read once from the C library's converters, cell by cell,
// so that only the error handling is this file's own.
std::vector<char32_t> ReadTable(const char* encoding, int cells, std::string (*bytes_of)(int)) {
  std::vector<char32_t> table(cells, kNoCharacter);
  iconv_t cd = iconv_open("UTF-32LE", encoding);
  // If the converter cannot be opened, the table stays empty and every double-byte character then
  // decodes to U+FFFD.
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (int pointer = 0; pointer < cells; ++pointer) {
    const std::string bytes = bytes_of(pointer);
    if (!bytes.empty()) table[pointer] = CharacterOf(cd, bytes.data(), bytes.size());
  }
  iconv_close(cd);
  return table;
}

std::string ShiftJisBytes(int pointer) {
  if (pointer >= kUserDefinedFirst && pointer <= kUserDefinedLast) return "";
  // This is the inverse of the pointer formula in DecodeShiftJis. Pointer 188 gives lead 1 and
  // trail 0, the bytes 0x82 0x40. Lead indexes from 31 on skip 0xA0 to 0xDF, and trails from 63 on
  // skip 0x7F.
  const int lead = pointer / 188, trail = pointer % 188;
  return {static_cast<char>(lead + (lead < 0x1F ? 0x81 : 0xC1)),
          static_cast<char>(trail + (trail < 0x3F ? 0x40 : 0x41))};
}

std::string Jis0212Bytes(int pointer) {
  return {'\x8F', static_cast<char>(pointer / 94 + 0xA1), static_cast<char>(pointer % 94 + 0xA1)};
}

const std::vector<char32_t>& Jis0208() {
  static const std::vector<char32_t> table = ReadTable("CP932", kJis0208Cells, ShiftJisBytes);
  return table;
}

const std::vector<char32_t>& Jis0212() {
  static const std::vector<char32_t> table = ReadTable("EUC-JP", kJis0212Cells, Jis0212Bytes);
  return table;
}

std::string DecodeShiftJis(std::string_view bytes) {
  const std::vector<char32_t>& jis0208 = Jis0208();
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char lead = bytes[i];
    if (lead <= 0x80) {
      AppendUtf8(out, lead);
      ++i;
    } else if (InRange(lead, 0xA1, 0xDF)) {
      AppendUtf8(out, 0xFF61 - 0xA1 + lead);
      ++i;
    } else if (InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC)) {
      if (i + 1 == bytes.size()) {
        AppendUtf8(out, kReplacement);
        break;
      }
      const unsigned char trail = bytes[i + 1];
      char32_t c = kNoCharacter;
      if (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFC)) {
        // For example, 0x88 0x9F gives 7 × 188 + 0x9F - 0x41 = 1316 + 94 = 1410.
        const int pointer =
            (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41);
        c = pointer >= kUserDefinedFirst && pointer <= kUserDefinedLast
                ? 0xE000 - kUserDefinedFirst + pointer
                : jis0208[pointer];
      }
      if (c != kNoCharacter) {
        AppendUtf8(out, c);
        i += 2;
      } else {
        // Both a missing cell and a trail outside 0x40-0x7E and 0x80-0xFC end up here.
        AppendUtf8(out, kReplacement);
        i += trail < 0x80 ? 1 : 2;  // an ASCII byte is read again
      }
    } else {
      AppendUtf8(out, kReplacement);
      ++i;
    }
  }
  return out;
}

std::string DecodeEucJp(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  // The pending lead byte, 0 when there is none; after 0x8F it is replaced by the sequence's next
  // byte.
  unsigned char lead = 0;
  // Set by 0x8F: the next two-byte character is from JIS X 0212. Chromium
  // keeps it through a broken sequence until a character uses it up.
  bool jis0212 = false;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char byte = bytes[i];
    if (lead == 0x8E && InRange(byte, 0xA1, 0xDF)) {  // half-width katakana
      lead = 0;
      AppendUtf8(out, 0xFF61 - 0xA1 + byte);
      ++i;
    } else if (lead == 0x8F && InRange(byte, 0xA1, 0xFE)) {
      jis0212 = true;
      lead = byte;
      ++i;
    } else if (lead != 0) {
      const unsigned char first = lead;
      lead = 0;
      if (InRange(first, 0xA1, 0xFE) && InRange(byte, 0xA1, 0xFE)) {
        // Rows of 94 line up with the Shift_JIS layout of two rows per lead byte, so one JIS X
        // 0208 table serves both. For example, 0xB0 0xA1 gives 15 × 94 = 1410, the same cell as
        // Shift_JIS 0x88 0x9F. No EUC pointer reaches the user-defined area.
        const char32_t c = (jis0212 ? Jis0212() : Jis0208())[(first - 0xA1) * 94 + byte - 0xA1];
        jis0212 = false;
        AppendUtf8(out, c != kNoCharacter ? c : kReplacement);
        ++i;
      } else {
        AppendUtf8(out, kReplacement);
        if (byte >= 0x80) ++i;  // an ASCII byte is read again
      }
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else if (byte == 0x8E || byte == 0x8F || InRange(byte, 0xA1, 0xFE)) {
      lead = byte;
      ++i;
    } else {
      AppendUtf8(out, kReplacement);
      ++i;
    }
  }
  // A lead still pending when the bytes run out gives one U+FFFD.
  if (lead != 0) AppendUtf8(out, kReplacement);
  return out;
}

std::string DecodeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char lead = bytes[i];
    size_t needed;
    unsigned char lower = 0x80, upper = 0xBF;
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    } else if (InRange(lead, 0xC2, 0xDF)) {
      needed = 1;
    } else if (InRange(lead, 0xE0, 0xEF)) {
      needed = 2;
      // A lower bound of 0xA0 after 0xE0 rules out overlong forms, and an upper bound of 0x9F
      // after 0xED rules out surrogates.
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
      needed = 3;
      // A lower bound of 0x90 after 0xF0 rules out overlong forms, and an upper bound of 0x8F
      // after 0xF4 stops at U+10FFFF.
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
    } else {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    // The longest valid start of a sequence counts as one error; the byte
    // after it is read again.
    size_t seen = 0;
    while (seen < needed && i + 1 + seen < bytes.size()) {
      const unsigned char next = bytes[i + 1 + seen];
      if (!InRange(next, seen == 0 ? lower : 0x80, seen == 0 ? upper : 0xBF)) break;
      ++seen;
    }
    if (seen == needed)
      out.append(bytes.substr(i, needed + 1));
    else
      AppendUtf8(out, kReplacement);
    // For example, E3 81 41 stops at 0x41 with seen 1. It writes one U+FFFD and advances i by 2,
    // so 'A' is read next. A sequence cut off by the end of input also gives a single U+FFFD.
    i += seen + 1;
  }
  return out;
}

}  // namespace

// U+3042 is below 0x10000 and takes three bytes, E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Names are compared exactly, so any other spelling of an encoding returns false.
bool DecodeAsBrowser(std::string_view bytes, std::string_view encoding, std::string* utf8) {
  if (encoding == "UTF-8")
    *utf8 = DecodeUtf8(bytes);
  else if (encoding == "CP932")
    *utf8 = DecodeShiftJis(bytes);
  else if (encoding == "EUC-JP-MS")
    *utf8 = DecodeEucJp(bytes);
  else
    return false;
  return true;
}

}  // namespace kakikomi
