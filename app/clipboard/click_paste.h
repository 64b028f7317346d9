// ClickPaste: the click-and-click delivery. A palette button puts its text on
// the clipboard and makes it wait (ClipText, ClipPending) until the hook
// reports the next click, which pastes it, or a cancel, which drops it.
#pragma once

#include <string>

#include "engine/data/main_data.h"

namespace kakikomi::app {

// What a button press asks of the palette's windows.
struct Delivery {
  bool put_on_clipboard = false;  // the value goes on the clipboard
  bool show_tag = false;          // the tag window appears (message 34520)
  bool set_tag_text = false;      // the tag window shows ClipText
};

class ClickPaste {
 public:
  explicit ClickPaste(CMainData* main) : main_(main) {}

  // A palette button was pressed with `value` (CP932). An empty value does
  // nothing; a second press while a text waits replaces it without showing
  // the tag again.
  Delivery Deliver(const std::string& value, bool click_mode);
  // The hook saw the next click: true when a paste is to run. Nothing waits
  // afterwards, and the tag window hides.
  bool Clicked();
  // The right button or Escape: nothing is pasted, the tag window hides.
  void Cancelled();

  // The tag window follows the pointer only while a text waits.
  bool TagFollows() const { return main_->ClipPending != 0; }
  // The click as the tag window sees it: true when it hides now.
  bool TagClicked();

  bool Pending() const { return main_->ClipPending != 0; }
  const std::string& Text() const { return main_->ClipText; }

 private:
  CMainData* main_;
};

}  // namespace kakikomi::app
