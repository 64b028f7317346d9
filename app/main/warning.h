// The warning sound and the warnings it goes before: every window that warns
// calls these, so that "警告音を鳴らさない。" silences all of them.
#pragma once

#include <string>

#include "engine/data/main_data.h"

namespace kakikomi::app {

// The desktop's bell when Setting1 is on; nothing otherwise.
void WarningSound(const CMainData& main);
// The sound, then the message box titled "応募手帖" (UTF-8 text).
void ShowWarning(const CMainData& main, const std::string& text);

}  // namespace kakikomi::app
