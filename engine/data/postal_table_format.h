// The layout of the postal code table file, shared by its writer and its
// reader. All numbers are little-endian; texts are CP932, readings as Japan
// Post writes them (half-width katakana).
//
//   header        kHeaderSize bytes (below)
//   prefectures   count x {u32 name, u32 reading}          names: offsets into the name pool
//   cities        count x {u16 prefecture, u16 0, u32 name, u32 reading}
//   blocks        kBlockCount x {u32 offset, u32 size, u32 crc}, one per first three digits;
//                 offsets into the entries
//   name pool     texts, each a length byte and its bytes
//   entries       block after block, each sorted by code:
//                 {u16 last four digits, u16 city, u8 town length, u8 reading length,
//                  town, reading}
//
// The header's CRC covers the header (but itself) and everything after it
// up to the entries, and each block's CRC its entries, so a damaged byte
// anywhere is found before anything read from it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/crc32.h"

namespace kakikomi::postal_format {

inline constexpr std::string_view kMagic = "HKPOSTAL";
inline constexpr uint32_t kVersion = 1;
inline constexpr int kBlockCount = 1000;
inline constexpr size_t kSourceSize = 28;

// Header fields, by byte offset.
enum HeaderField : size_t {
  kVersionAt = 8,
  kPrefectureCountAt = 12,
  kCityCountAt = 16,
  kEntryCountAt = 20,
  kNamePoolSizeAt = 24,
  kEntriesSizeAt = 28,
  kIndexCrcAt = 32,
  kSourceAt = 36,  // what the table was made from, NUL-padded
  kHeaderSize = kSourceAt + kSourceSize,
};

inline constexpr size_t kPrefectureSize = 8;
inline constexpr size_t kCitySize = 12;
inline constexpr size_t kBlockSize = 12;
inline constexpr size_t kEntryHeadSize = 6;

// The CRC of the header and the index of a file whose entries start at
// `entries_start`.
inline uint32_t IndexCrc(std::string_view file, size_t entries_start) {
  const size_t after_crc = kIndexCrcAt + 4;
  return Crc32(file.substr(after_crc, entries_start - after_crc),
               Crc32(file.substr(0, kIndexCrcAt)));
}

inline void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
inline void PutU32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}
inline void SetU32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline uint16_t GetU16(std::string_view in, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(in[at]) |
                               static_cast<unsigned char>(in[at + 1]) << 8);
}
inline uint32_t GetU32(std::string_view in, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(in[at + i]);
  return v;
}

}  // namespace kakikomi::postal_format
