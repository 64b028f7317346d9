// CData: the engine's working record. The engine limits and the keyword
// dictionary (filled once by CFormInputEng::ReadData), the selected
// profile's fill values and the input-format switches, and the readings of
// the profile's address.
#pragma once

#include <memory>

#include "engine/core/dictionary.h"
#include "engine/data/private_data.h"

namespace kakikomi {

struct CorrectionBook;

// What the user corrected on the sites' pages (engine/data/correction_store.h),
// written into their boxes before the rules fill the rest; set by the
// program for each fill, null for none. The stored profile the values are
// from goes with them, so that what the user corrects after the fill is
// matched against the same profile.
struct SiteMemory {
  std::shared_ptr<const CorrectionBook> Corrections;
  int ProfileSlot = -1;
};

struct CData : EngineLimits, PrivateData, FillSettings, Dictionary, AddressReadings, SiteMemory {};

}  // namespace kakikomi
