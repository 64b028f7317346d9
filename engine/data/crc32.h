// CRC-32 (the polynomial of zip and PNG), for files that must tell damage
// from content: the postal code table checks each part it reads with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kakikomi {

// `crc`: the CRC of what came before, to go on over bytes in several pieces.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace kakikomi
