// The forms a profile's values take in a page's boxes: every value a page
// may ask for, named by the profile item (or items, joined) it comes from and
// by how it is written. A typed correction is matched against them and
// remembered by that name, never by its text; a remembered correction is
// written back through them; a fill's explanation names what it wrote so.
#pragma once

#include <string>
#include <vector>

#include "engine/core/cdata.h"

namespace kakikomi {

struct ItemForm {
  // Profile item names, "+" between items that are joined: "SeiKana",
  // "ZipUpper+ZipLower", "Tel1+Tel2+Tel3".
  std::string item;
  // How the value is written: "katakana", "hyphen", "plain-fullwidth", ...
  std::string format;

  bool operator==(const ItemForm&) const = default;
};

struct ValueForm {
  ItemForm form;
  // Boxes of one family in a row are usually one value's parts (a phone
  // number over three boxes): "name", "tel", "zip", "address", ...
  const char* family = "";
  std::string value;  // CP932
};

// Every non-empty form of the profile values in `data`, in the order that
// decides between forms of equal value. The login password is never among
// them.
std::vector<ValueForm> ProfileValueForms(const CData& data);

// The value of `form` in `forms` (CP932); empty when the profile has none.
std::string ValueOfForm(const std::vector<ValueForm>& forms, const ItemForm& form);

// The form in `forms` whose value `text` (CP932) is, spaces around it
// ignored. Between several, one of `family_before` (the family of the box
// before, when it was one value's part) wins, then the first. Null when no
// form has that value.
const ValueForm* MatchValueForm(const std::vector<ValueForm>& forms, const std::string& text,
                                const std::string& family_before = {});

}  // namespace kakikomi
