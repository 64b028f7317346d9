#include "engine/text/contact_fields.h"

namespace kakikomi {

// Not written yet: record nothing.
bool FillPhone(int, int, int, PageElementTable&, const CData&) { return false; }
int FillMail(int, int, int, PageElementTable&, const CData&) { return 1; }

}  // namespace kakikomi
