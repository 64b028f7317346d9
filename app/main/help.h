// Opening the help: the topic's page in the desktop's browser. Every
// "ヘルプ" button and the help menu call OpenHelpTopic.
#pragma once

#include <functional>
#include <string>

#include "app/main/help_topics.h"

namespace kakikomi::app {

inline constexpr const char* kHelpNotFound =
    "ヘルプが見つかりませんでした。\n応募手帖をインストールし直してください。";
inline constexpr const char* kHelpNotOpened =
    "ヘルプを開けませんでした。\n次のページをブラウザで開いてください。";

// Opens the page of `topic` (a HelpTopic) in the desktop's browser. When
// the help pages are not installed, or no browser takes the page (known at
// once or a moment later), the user is told so, with the page's path.
// False when that was known at once.
bool OpenHelpTopic(int topic);

// The message of a page that could not be shown (empty: none found).
void ReportHelpNotShown(const std::string& page);

// Where pages go instead of the desktop's browser (tests); an empty
// function restores the browser.
void SetHelpOpener(std::function<bool(const std::string& page)> opener);

}  // namespace kakikomi::app
