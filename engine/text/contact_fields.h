// Phone and mail boxes: numbers whole or split over two or three boxes, with
// or without hyphens; mail addresses whole, split at "@", or with a
// confirmation box.
#pragma once

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"

namespace kakikomi {

// Which number FillPhone records.
enum PhoneNumber : int { kPhoneHome = 0, kPhoneFax = 1, kPhoneMobile = 2 };

// Which address FillMail records.
enum MailVariant : int { kMailMobile = 0, kMailPc = 1 };

// `mode` 0 text input, 3 tel input. True whenever a value was recorded.
bool FillPhone(int mode, int number, int index, PageElementTable& table, const CData& data);

// `split` 1 records the account alone (a domain list follows). Returns 1 when
// recorded, 2 when this box and the next (its confirmation) were both filled.
int FillMail(int split, int variant, int index, PageElementTable& table, const CData& data);

}  // namespace kakikomi
