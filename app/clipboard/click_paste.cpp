/*
 * Keeps the waiting text in the shared main data. Deliver stores a button's value and, in click
 * mode, marks it pending; Clicked and Cancelled clear both, while TagClicked clears only the
 * pending flag.
 */
#include "app/clipboard/click_paste.h"

namespace kakikomi::app {

Delivery ClickPaste::Deliver(const std::string& value, bool click_mode) {
  Delivery delivery;
  if (value.empty()) return delivery;
  delivery.put_on_clipboard = true;
  main_->ClipText = value;
  if (!click_mode) return delivery;
  if (!main_->ClipPending) {
    delivery.show_tag = true;
    main_->ClipPending = 1;
  }
  delivery.set_tag_text = true;
  return delivery;
}

bool ClickPaste::Clicked() {
  // Decided by the stored text, not by the pending flag, and read before Cancelled clears it.
  const bool paste = !main_->ClipText.empty();
  Cancelled();
  return paste;
}

void ClickPaste::Cancelled() {
  main_->ClipText.clear();
  main_->ClipPending = 0;
}

bool ClickPaste::TagClicked() {
  if (!main_->ClipPending) return false;
  main_->ClipPending = 0;
  return true;
}

}  // namespace kakikomi::app
