// RollUp: the shrink-to-the-title-bar behaviour that the main dialog and the
// clipboard palette share, over the two bytes each keeps in CMainData: its
// roll state (1 = rolled up or rolling off) and its "hide automatically" box.
#pragma once

#include <cstdint>

namespace kakikomi::app {

struct UnrollStep {
  bool restore_height = false;  // back to the full height
  bool watch_pointer = false;   // start the roll-up check again
};

class RollUp {
 public:
  RollUp(uint8_t* rolled, uint8_t* hide) : rolled_(rolled), hide_(hide) {}

  // The periodic check: true when the window is to roll up now (the check
  // stops then).
  bool RollCheck(bool pointer_inside) {
    if (*rolled_ || pointer_inside) return false;
    *rolled_ = 1;
    return true;
  }
  // The pointer came onto the window: true when the unroll check starts.
  bool PointerEntered() const { return RolledUp(); }
  UnrollStep UnrollCheck(bool pointer_inside) {
    if (!*rolled_ || !pointer_inside) return {};
    *rolled_ = 0;
    return {true, *hide_ != 0};
  }
  // The "hide automatically" box; true when the roll-up check starts.
  bool HideToggled(bool checked) {
    *rolled_ = checked ? 0 : 1;
    *hide_ = checked ? 1 : 0;
    return checked;
  }
  bool RolledUp() const { return *hide_ && *rolled_; }

 private:
  uint8_t* rolled_;
  uint8_t* hide_;
};

}  // namespace kakikomi::app
