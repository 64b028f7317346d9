#include "engine/text/birth_fields.h"

namespace kakikomi {

// Not written yet: record nothing.
int FillBirth(int, int, const std::string&, int, PageElementTable&, const CData&) {
  return kBirthNothing;
}
std::string FormatBirthDate(const std::string&, const std::string&, const CData&) { return {}; }

}  // namespace kakikomi
