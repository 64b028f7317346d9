// UserProfileForm: what the user add dialog decides, apart from its widgets -
// the byte limits of its boxes, the entries of its lists, the check of the
// input before it is stored, and the addresses the other profiles offer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/data/main_data.h"

namespace kakikomi::app {

// The dialog's lists, in the order the profile numbers 1-11 store them.
enum UserChoice {
  kChoiceSex,
  kChoiceBirthYear,
  kChoiceBirthMonth,
  kChoiceBirthDay,
  kChoiceMarriage,
  kChoiceBloodType,
  kChoiceJob,
  kChoiceIndustry,
  kChoiceJobType,
  kChoiceToDouHuKen,
  kChoiceDaytimeContact,
  kChoiceCount,
};

// The birth-year entry "----" that sits between 1969 and 1970.
inline constexpr int kBirthYearSeparator = 71;
inline constexpr int kDaytimeContactMobile = 1;

inline constexpr const char* kTooManyUsers = "これ以上ユーザーを追加することが出来ません。";

// The dialog's content: the 28 texts (CP932) in the stored order and the
// positions chosen in the 11 lists.
struct UserForm {
  std::array<std::string, kProfileTextCount> texts;
  std::array<int, kChoiceCount> choices{};
};

// How many CP932 bytes text box `text` takes, and whether it takes digits only.
int TextByteLimit(int text);
bool TakesDigitsOnly(int text);

// A box's text after an edit turned `before` into `after` (both UTF-8): the
// inserted part is cut so that the whole stays within `limit` CP932 bytes,
// never inside a character; a digits-only box keeps only the digits of it,
// full-width ones made half-width (an input method in Japanese mode types
// those). `cursor` is the byte offset just after what was kept.
struct FittedText {
  std::string text;
  size_t cursor = 0;
};
FittedText FitEdit(const std::string& before, const std::string& after, int limit, bool digits);

// The entries of list `choice` (UTF-8); the position is the stored number.
std::vector<std::string> ChoiceEntries(int choice, const CData& dictionary);

// A new profile's lists: every first entry, and "----" for the birth year.
UserForm EmptyForm();
UserForm FormFromProfile(const UserProfile& user);

// Removes half- and full-width spaces: stored texts never hold them.
std::string WithoutSpaces(const std::string& sjis);
// The form's texts as they are stored: without spaces, but for the
// password, where every character counts.
void RemoveSpaces(UserForm* form);

// The label of the first missing input of `form` (spaces already removed),
// or nothing when the form can be stored.
std::optional<std::string> MissingInputLabel(const UserForm& form);
// "”" + label + "” を入力してください".
std::string MissingInputMessage(const std::string& label);

// Stores a checked form into `user`: the texts without spaces (as
// RemoveSpaces), the choices, and the has-mobile-mail flag.
void StoreForm(UserForm form, UserProfile* user);

// An address another profile offers: the first slot with that address.
struct AddressChoice {
  int slot = 0;
  std::string label;  // "〒" + ZipHyphen + "　" + Address, UTF-8
};
std::vector<AddressChoice> AddressChoices(const CMainData& main);
// Copies the postal code and the address of `from` into the form.
void TakeAddress(const UserProfile& from, UserForm* form);

}  // namespace kakikomi::app
