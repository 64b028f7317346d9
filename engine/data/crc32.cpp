/*
 * Computes the reflected CRC-32 of a byte run with one table lookup per byte. The 256-entry table
 * is built at compile time.
 */
#include "engine/data/crc32.h"

#include <array>

namespace kakikomi {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  // Inverting on entry and again on exit lets a returned CRC be passed back as `crc` to continue
  // over the next piece.
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (unsigned char byte : bytes) c = kTable[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace kakikomi
