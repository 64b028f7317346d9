// How a profile's address agrees with the addresses the postal code table
// holds for its postal code: the profile dialog warns where they disagree,
// and a fill takes the readings of the address only where they agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/data/postal_table.h"

namespace kakikomi {

// From worst to best.
enum class PostalAgreement {
  kUnknownCode,  // the table has no address for the code
  kDiffers,      // no address of the code has the profile's prefecture and city
  kCity,         // prefecture and city agree, the town does not
  kTownStart,  // the town starts with the table's (大手町一丁目 for 大手町), or the table has none
  kTown,  // prefecture, city and town agree
};

struct AddressAgreement {
  PostalAgreement level = PostalAgreement::kUnknownCode;
  PostalAddress address;  // the table's address that agrees best; empty for kUnknownCode
};

// Compares a profile's prefecture, city and town (CP932) with `candidates`,
// the table's addresses for its postal code. Spaces, the width of digits and
// ヶ against ケ make no difference.
AddressAgreement CompareWithTable(const std::vector<PostalAddress>& candidates,
                                  std::string_view prefecture, std::string_view city,
                                  std::string_view town);

// The readings a fill may use: prefecture and city where they agree, the
// town only where the whole address agrees.
AddressReadings ReadingsOf(const AddressAgreement& agreement);

// Looks `data`'s postal code up and sets its readings from what agrees with
// its address; all empty where the table cannot tell.
void LookUpAddressReadings(const PostalTable& table, CData* data);

}  // namespace kakikomi
