/*
 * Turns what a control states into a StatedPurpose. PurposeOfAutocomplete parses an autocomplete
 * attribute against the autofill table. PurposeOfClasses matches h-adr class names.
 * StatedPurposeOf tries those two, then an email input's type, and keeps the first that names an
 * item. The tokens are split by Tokens and looked up in the constant tables. A purpose whose item
 * is kNone means nothing was stated.
 */
#include "engine/signals/stated_fields.h"

#include <vector>

#include "engine/base/sjis_text.h"

namespace kakikomi {
namespace {

using Item = StatedItem;
using Part = StatedPart;

// One row per autofill field name: the item and part it asks for, and the address parts for
// address names.
struct FieldRow {
  std::string_view name;
  Item item;
  Part part;
  // StatedAddressPart bits; zero for every name that is not an address.
  uint8_t address_parts;
  bool takes_contact;  // a home, work, mobile, fax or pager token may come before it
};

// The street lines cover the town and the block number, so street-address (kStreet plus the
// building) asks for all three joined.
constexpr uint8_t kStreet = kPartTown | kPartBanchi;

// The autofill field names of the HTML standard. A Japanese address reads
// level 1 as the prefecture, 2 as the city and 3 as the town; the block
// number and the building are the street lines. Names the profile has no
// value for are known, so that the box stays empty instead of being guessed.
constexpr FieldRow kAutofillFields[] = {
    {"name", Item::kName, Part::kWhole, 0, false},
    {"family-name", Item::kName, Part::kFamily, 0, false},
    {"given-name", Item::kName, Part::kGiven, 0, false},
    {"additional-name", Item::kNotInProfile, Part::kWhole, 0, false},
    {"honorific-prefix", Item::kNotInProfile, Part::kWhole, 0, false},
    {"honorific-suffix", Item::kNotInProfile, Part::kWhole, 0, false},
    {"nickname", Item::kNickName, Part::kWhole, 0, false},
    {"username", Item::kLoginId, Part::kWhole, 0, false},
    {"new-password", Item::kPassword, Part::kWhole, 0, false},
    {"current-password", Item::kPassword, Part::kWhole, 0, false},
    {"one-time-code", Item::kNotInProfile, Part::kWhole, 0, false},
    {"organization-title", Item::kNotInProfile, Part::kWhole, 0, false},
    {"organization", Item::kNotInProfile, Part::kWhole, 0, false},
    {"street-address", Item::kAddress, Part::kWhole, kStreet | kPartBuilding, false},
    {"address-line1", Item::kAddress, Part::kWhole, kStreet, false},
    {"address-line2", Item::kAddress, Part::kWhole, kPartBuilding, false},
    {"address-line3", Item::kNotInProfile, Part::kWhole, 0, false},
    {"address-level4", Item::kNotInProfile, Part::kWhole, 0, false},
    {"address-level3", Item::kAddress, Part::kWhole, kPartTown, false},
    {"address-level2", Item::kAddress, Part::kWhole, kPartCity, false},
    {"address-level1", Item::kAddress, Part::kWhole, kPartPrefecture, false},
    {"country", Item::kNotInProfile, Part::kWhole, 0, false},
    {"country-name", Item::kNotInProfile, Part::kWhole, 0, false},
    {"postal-code", Item::kPostalCode, Part::kWhole, 0, false},
    {"bday", Item::kBirthDate, Part::kWhole, 0, false},
    {"bday-day", Item::kBirthDate, Part::kDay, 0, false},
    {"bday-month", Item::kBirthDate, Part::kMonth, 0, false},
    {"bday-year", Item::kBirthDate, Part::kYear, 0, false},
    {"sex", Item::kSex, Part::kWhole, 0, false},
    {"url", Item::kNotInProfile, Part::kWhole, 0, false},
    {"photo", Item::kNotInProfile, Part::kWhole, 0, false},
    {"tel", Item::kPhone, Part::kWhole, 0, true},
    {"tel-country-code", Item::kNotInProfile, Part::kWhole, 0, true},
    {"tel-national", Item::kPhone, Part::kWhole, 0, true},
    {"tel-area-code", Item::kPhone, Part::kAreaCode, 0, true},
    {"tel-local", Item::kPhone, Part::kLocal, 0, true},
    {"tel-local-prefix", Item::kPhone, Part::kLocalPrefix, 0, true},
    {"tel-local-suffix", Item::kPhone, Part::kLocalSuffix, 0, true},
    {"tel-extension", Item::kNotInProfile, Part::kWhole, 0, true},
    {"email", Item::kMail, Part::kWhole, 0, true},
    {"impp", Item::kNotInProfile, Part::kWhole, 0, true},
};

struct ContactRow {
  std::string_view name;
  StatedContact contact;
};
// Contact tokens: work and pager both map to kOther, and PhoneValue and MailValue give nothing for
// kOther.
constexpr ContactRow kContacts[] = {
    {"home", StatedContact::kHome},   {"mobile", StatedContact::kMobile},
    {"fax", StatedContact::kFax},     {"work", StatedContact::kOther},
    {"pager", StatedContact::kOther},
};

// The h-adr class names and the parts each states.
struct ClassRow {
  std::string_view name;
  Item item;
  uint8_t address_parts;
};
// Classes outside this table are ignored. p-country-name and p-post-office-box state an item the
// profile does not hold.
constexpr ClassRow kAddressClasses[] = {
    {"p-postal-code", Item::kPostalCode, 0},
    {"p-region", Item::kAddress, kPartPrefecture},
    {"p-locality", Item::kAddress, kPartCity},
    {"p-street-address", Item::kAddress, kStreet},
    {"p-extended-address", Item::kAddress, kPartBuilding},
    {"p-country-name", Item::kNotInProfile, 0},
    {"p-post-office-box", Item::kNotInProfile, 0},
};

constexpr std::string_view kSectionPrefix = "section-";

// The tokens of an attribute; autocomplete tokens compare in ASCII lower
// case, class names exactly.
std::vector<std::string> Tokens(std::string_view text, bool lower) {
  std::vector<std::string> tokens;
  for (std::string_view piece : SplitAtHtmlSpaces(text)) {
    std::string token(piece);
    // Only ASCII capitals are lowered, so CP932 and other non-ASCII bytes pass unchanged.
    if (lower)
      for (char& c : token)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace

StatedPurpose PurposeOfAutocomplete(std::string_view autocomplete) {
  // The grammar is read from the back, popping each token as it matches: an optional trailing
  // webauthn, the field name, an optional contact, shipping or billing, then a section. The order
  // this enforces is section, mode, contact, field.
  std::vector<std::string> tokens = Tokens(autocomplete, true);
  if (!tokens.empty() && tokens.back() == "webauthn") tokens.pop_back();
  if (tokens.empty()) return {};

  const FieldRow* field = nullptr;
  for (const FieldRow& row : kAutofillFields)
    if (row.name == tokens.back()) field = &row;
  // on, off and any unknown last token end here with kNone.
  if (!field) return {};
  tokens.pop_back();

  StatedPurpose purpose;
  purpose.item = field->item;
  purpose.part = field->part;
  purpose.address_parts = field->address_parts;
  // A contact token is looked for only before names that take one. So home before family-name is
  // left in place, and the leftover check rejects the attribute.
  if (field->takes_contact && !tokens.empty()) {
    for (const ContactRow& row : kContacts) {
      if (row.name == tokens.back()) {
        purpose.contact = row.contact;
        tokens.pop_back();
        break;
      }
    }
  }
  std::string mode;
  if (!tokens.empty() && (tokens.back() == "shipping" || tokens.back() == "billing")) {
    mode = tokens.back();
    tokens.pop_back();
  }
  std::string section;
  if (!tokens.empty() && tokens.back().compare(0, kSectionPrefix.size(), kSectionPrefix) == 0) {
    section = tokens.back();
    tokens.pop_back();
  }
  // Example: shipping section-a tel pops tel and finds no contact or mode before it. It then pops
  // section-a and is left with shipping, so the whole attribute states nothing.
  if (!tokens.empty()) return {};  // a token the grammar has no place for
  // The group is the section and the mode joined by one space even when one is empty: section-a
  // shipping, or " billing" alone. It stays empty when neither is given.
  if (!section.empty() || !mode.empty()) purpose.group = section + " " + mode;
  // The source keeps the attribute as the page wrote it, case and spacing included.
  purpose.source = "autocomplete=" + std::string(autocomplete);
  return purpose;
}

StatedPurpose PurposeOfClasses(std::string_view class_names) {
  StatedPurpose purpose;
  for (const std::string& name : Tokens(class_names, false)) {
    for (const ClassRow& row : kAddressClasses) {
      if (row.name != name) continue;
      // A box stating two different items states nothing sure.
      if (purpose.item != Item::kNone && purpose.item != row.item) return {};
      purpose.item = row.item;
      // Classes of the same item accumulate: p-region p-locality gives kAddress with parts 1|2 =
      // 3, and the source class=p-region p-locality.
      purpose.address_parts |= row.address_parts;
      if (!purpose.source.empty()) purpose.source += ' ';
      purpose.source += name;
    }
  }
  // The class= prefix is added once, and only when something matched. Otherwise the purpose keeps
  // every default and reads as kNone.
  if (purpose.item != Item::kNone) purpose.source = "class=" + purpose.source;
  return purpose;
}

StatedPurpose StatedPurposeOf(const ControlStatements& statements, std::string_view input_type) {
  // An autocomplete that names an item wins over the classes even when they disagree.
  // kNotInProfile counts as naming one, so autocomplete=organization keeps the classes from being
  // read.
  if (StatedPurpose purpose = PurposeOfAutocomplete(statements.autocomplete);
      purpose.item != Item::kNone)
    return purpose;
  if (StatedPurpose purpose = PurposeOfClasses(statements.class_names); purpose.item != Item::kNone)
    return purpose;
  // An email box takes nothing but a mail address.
  if (input_type == "email") {
    StatedPurpose purpose;
    purpose.item = Item::kMail;
    purpose.source = "type=email";
    return purpose;
  }
  return {};
}

}  // namespace kakikomi
