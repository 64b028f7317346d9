// PostalOffer: what the profile dialog does with the postal code table. Once
// the seven digits of a postal code are in, it offers the table's addresses
// for them (the user picks one where there are several) to take into the
// prefecture, 市区郡 and 町村 boxes, which stay the user's to change; and it
// words the warning for an address that does not agree with its postal
// code. It warns, it never blocks.
#pragma once

#include <string>
#include <vector>

#include "app/main/user_profile_form.h"
#include "engine/data/postal_table.h"

namespace kakikomi::app {

class PostalOffer {
 public:
  // `dictionary` gives the prefecture list's entries.
  PostalOffer(const PostalTable& table, const CData& dictionary);

  // The user changed the postal code of `form`: the table's addresses for
  // it become the offer, unless the code is incomplete, the table has none,
  // or the address in the form already agrees with them.
  void CodeEntered(const UserForm& form);
  // The addresses on offer, as the offer lists them (UTF-8).
  std::vector<std::string> Captions() const;
  bool Offering() const { return !offered_.empty(); }

  // Takes offered address `i` into `form` (the town only where the table
  // names one) and ends the offer; false for an index outside it.
  bool Accept(int i, UserForm* form);
  // Ends the offer; the form stays as it is.
  void Decline() { offered_.clear(); }

  // The warning line for the postal code and address in `form` (UTF-8);
  // empty where they agree, where the code or the address is not entered
  // yet, or where the table cannot tell.
  std::string Warning(const UserForm& form) const;

 private:
  std::vector<PostalAddress> Candidates(const UserForm& form) const;
  std::string PrefectureName(const UserForm& form) const;

  const PostalTable& table_;
  std::vector<std::string> prefectures_;  // the prefecture list's entries, CP932
  std::vector<PostalAddress> offered_;
};

}  // namespace kakikomi::app
