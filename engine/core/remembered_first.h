// What the user corrected on this page before, written into its boxes
// ahead of the rules: a box the user once filled with a profile value gets
// that value in that form, a box the user cleared stays empty. The rules
// fill the rest and change none of these.
#pragma once

#include <vector>

#include "engine/core/cdata.h"
#include "engine/core/page_element_table.h"
#include "engine/data/correction_store.h"

namespace kakikomi {

class RememberedFirst {
 public:
  // Finds the corrections remembered for the table's document in `data`.
  RememberedFirst(const PageElementTable& table, const CData& data);

  // Records them in the table: once before the rules walk the page, so they
  // take those boxes as filled, and once after, so that nothing they did
  // there stands.
  void Write(PageElementTable& table) const;

  // The correction behind the control at `position`, null for none.
  const RememberedControl* At(int position) const;

 private:
  struct Box {
    int position;
    const RememberedControl* correction;
    std::string value;  // CP932; empty for a box left empty
  };
  std::shared_ptr<const CorrectionBook> book_;  // keeps the corrections alive
  std::vector<Box> boxes_;
};

// The value slot of a text, mail, phone or text-area box at `position`;
// null for other kinds.
const std::string* ValueSlotAt(const PageElementTable& table, int position);
std::string* ValueSlotAt(PageElementTable& table, int position);

}  // namespace kakikomi
