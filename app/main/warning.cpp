/*
 * Beeps only when Setting1 is on; ShowWarning plays that sound before showing its message through
 * the host.
 */
#include "app/main/warning.h"

#include "engine/base/host.h"

namespace kakikomi::app {

void WarningSound(const CMainData& main) {
  if (main.Setting1) CurrentHost().Beep();
}

void ShowWarning(const CMainData& main, const std::string& text) {
  WarningSound(main);
  CurrentHost().ShowMessage(text);
}

}  // namespace kakikomi::app
