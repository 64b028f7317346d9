#include "engine/text/name_fields.h"

namespace kakikomi {

// Not written yet: records nothing.
bool FillName(int, const std::string&, int, PageElementTable&, const CData&) { return true; }

}  // namespace kakikomi
