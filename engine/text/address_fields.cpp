#include "engine/text/address_fields.h"

namespace kakikomi {

// Not written yet: record nothing.
bool FillZip(int, int, PageElementTable&, const CData&) { return false; }
bool FillAddress(int, int, const std::string&, int, PageElementTable&, const CData&) {
  return false;
}
int HyphenHint(const std::string&, const CData&) { return 0; }

}  // namespace kakikomi
