// The extensions the hosts serve: the unpacked extension, whose fixed id
// comes from the public key in its manifest, and the packed extension this
// build's package installs, whose id comes from the key that signed it.
#pragma once

#include <string>
#include <vector>

namespace kakikomi::bridge {

// The packed extension's id; empty where this build packs none.
std::string PackedExtensionId();

// "chrome-extension://ID/" for each of our extensions, the fixed one first.
std::vector<std::string> OurChromiumOrigins();
bool IsOurChromiumOrigin(const std::string& origin);

}  // namespace kakikomi::bridge
