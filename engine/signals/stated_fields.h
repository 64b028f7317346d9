// Stated fields: what a control says it asks for through its autocomplete
// token (the HTML standard's autofill field names), the class names of the
// h-adr microformat that the yubinbango postal-code library made common on
// Japanese forms, or an email input's type. They decide the profile item
// only where the rules find nothing; the label still decides the value's
// form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/document_access.h"

namespace kakikomi {

// The profile item a control states.
enum class StatedItem {
  kNone,          // states nothing
  kNotInProfile,  // states something the profile does not hold: the box stays empty
  kName,
  kNickName,
  kPostalCode,
  kAddress,  // the parts in StatedPurpose::address_parts
  kPhone,
  kMail,
  kBirthDate,
  kSex,
  kLoginId,
  kPassword,
};

// The part of the item a control states.
enum class StatedPart {
  kWhole,
  kFamily,
  kGiven,
  kAreaCode,
  kLocal,  // the number after the area code
  kLocalPrefix,
  kLocalSuffix,
  kYear,
  kMonth,
  kDay,
};

// Parts of an address, in the order they are written.
enum StatedAddressPart : uint8_t {
  kPartPrefecture = 1,
  kPartCity = 2,
  kPartTown = 4,
  kPartBanchi = 8,
  kPartBuilding = 16,
};

// Whose number or address a contact token names.
enum class StatedContact { kAny, kHome, kMobile, kFax, kOther };

struct StatedPurpose {
  StatedItem item = StatedItem::kNone;
  StatedPart part = StatedPart::kWhole;
  uint8_t address_parts = 0;  // kAddress: StatedAddressPart bits
  StatedContact contact = StatedContact::kAny;
  // The autocomplete section and shipping or billing: boxes of one group
  // belong to one person, so an item stated again in another group is a
  // second person's (a recipient's) and is left alone.
  std::string group;
  // What stated it, as the page writes it ("autocomplete=family-name",
  // "class=p-region p-locality", "type=email").
  std::string source;
};

// The purpose an autocomplete attribute states; kNone for "on", "off",
// unknown names and anything the standard's grammar does not allow.
StatedPurpose PurposeOfAutocomplete(std::string_view autocomplete);

// The purpose h-adr class names state; several address classes on one box
// ask for those parts joined.
StatedPurpose PurposeOfClasses(std::string_view class_names);

// The first purpose the control states: its autocomplete token, then its
// h-adr classes, then an email input's type.
StatedPurpose StatedPurposeOf(const ControlStatements& statements, std::string_view input_type);

}  // namespace kakikomi
