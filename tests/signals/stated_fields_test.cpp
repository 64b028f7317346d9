// What autocomplete tokens and h-adr class names state a control asks for.
#include "engine/signals/stated_fields.h"

#include <gtest/gtest.h>

namespace kakikomi {
namespace {

using Item = StatedItem;
using Part = StatedPart;

// Expected outcome of one autocomplete string: the item, its part, address part bits, the contact
// kind, and the section and shipping or billing group.
struct TokenCase {
  const char* autocomplete;
  Item item;
  Part part;
  uint8_t address_parts;
  StatedContact contact;
  const char* group;
};

TEST(StatedFieldsTest, AutocompleteFollowsTheStandardsGrammar) {
  // address-line1 and street-address both cover the town and block number; street-address adds the
  // building bit too.
  constexpr uint8_t kStreetLine = kPartTown | kPartBanchi;
  // The cases show that case and surrounding spaces are ignored. The group is the section token, a
  // space, then shipping or billing, which is why shipping alone gives " shipping". The home,
  // mobile and work contact tokens map to kHome, kMobile and kOther.
  const TokenCase cases[] = {
      {"family-name", Item::kName, Part::kFamily, 0, StatedContact::kAny, ""},
      {"  Given-Name ", Item::kName, Part::kGiven, 0, StatedContact::kAny, ""},
      {"section-order billing name", Item::kName, Part::kWhole, 0, StatedContact::kAny,
       "section-order billing"},
      {"shipping postal-code", Item::kPostalCode, Part::kWhole, 0, StatedContact::kAny,
       " shipping"},
      {"address-level1", Item::kAddress, Part::kWhole, kPartPrefecture, StatedContact::kAny, ""},
      {"address-level2", Item::kAddress, Part::kWhole, kPartCity, StatedContact::kAny, ""},
      {"address-line1", Item::kAddress, Part::kWhole, kStreetLine, StatedContact::kAny, ""},
      {"street-address", Item::kAddress, Part::kWhole, kStreetLine | kPartBuilding,
       StatedContact::kAny, ""},
      {"address-level4", Item::kNotInProfile, Part::kWhole, 0, StatedContact::kAny, ""},
      {"home tel", Item::kPhone, Part::kWhole, 0, StatedContact::kHome, ""},
      {"shipping mobile tel-local-suffix", Item::kPhone, Part::kLocalSuffix, 0,
       StatedContact::kMobile, " shipping"},
      {"tel-area-code", Item::kPhone, Part::kAreaCode, 0, StatedContact::kAny, ""},
      {"work email", Item::kMail, Part::kWhole, 0, StatedContact::kOther, ""},
      {"bday-month", Item::kBirthDate, Part::kMonth, 0, StatedContact::kAny, ""},
      {"username webauthn", Item::kLoginId, Part::kWhole, 0, StatedContact::kAny, ""},
      {"new-password", Item::kPassword, Part::kWhole, 0, StatedContact::kAny, ""},
      {"organization", Item::kNotInProfile, Part::kWhole, 0, StatedContact::kAny, ""},
      // Nothing stated.
      {"on", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
      {"off", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
      {"", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
      {"family-name-kana", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
      // A contact token before a field that takes none, tokens out of order.
      {"mobile family-name", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
      {"shipping section-a name", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
      {"name email", Item::kNone, Part::kWhole, 0, StatedContact::kAny, ""},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.autocomplete);
    // PurposeOfAutocomplete reads the attribute text alone; the control's type plays no part here.
    const StatedPurpose purpose = PurposeOfAutocomplete(c.autocomplete);
    EXPECT_EQ(purpose.item, c.item);
    EXPECT_EQ(purpose.part, c.part);
    EXPECT_EQ(purpose.address_parts, c.address_parts);
    EXPECT_EQ(purpose.contact, c.contact);
    EXPECT_EQ(purpose.group, c.group);
  }
}

// Address class names add their part bits to one address item; a class that is not recognised,
// such as form-control, is skipped.
TEST(StatedFieldsTest, AddressClassesJoinTheirParts) {
  struct ClassCase {
    const char* classes;
    Item item;
    uint8_t address_parts;
  } cases[] = {
      {"p-postal-code", Item::kPostalCode, 0},
      {"form-control p-region", Item::kAddress, kPartPrefecture},
      {"p-locality p-street-address p-extended-address", Item::kAddress,
       kPartCity | kPartTown | kPartBanchi | kPartBuilding},
      {"p-extended-address", Item::kAddress, kPartBuilding},
      {"P-REGION", Item::kNone, 0},                // class names are compared exactly
      {"p-postal-code p-region", Item::kNone, 0},  // two items: nothing sure
      {"p-country-name", Item::kNotInProfile, 0},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.classes);
    const StatedPurpose purpose = PurposeOfClasses(c.classes);
    EXPECT_EQ(purpose.item, c.item);
    EXPECT_EQ(purpose.address_parts, c.address_parts);
  }
}

// Order of precedence: an autocomplete token that states something wins. off states nothing, so
// the class p-region decides. With neither, an email type alone gives the mail item. source
// records which of these decided.
TEST(StatedFieldsTest, TokenThenClassesThenEmailType) {
  ControlStatements stated;
  stated.autocomplete = "off";
  stated.class_names = "p-region";
  EXPECT_EQ(StatedPurposeOf(stated, "text").source, "class=p-region");
  stated.autocomplete = "address-level2";
  EXPECT_EQ(StatedPurposeOf(stated, "text").source, "autocomplete=address-level2");
  EXPECT_EQ(StatedPurposeOf(ControlStatements{}, "email").item, Item::kMail);
  EXPECT_EQ(StatedPurposeOf(ControlStatements{}, "text").item, Item::kNone);
}

}  // namespace
}  // namespace kakikomi
