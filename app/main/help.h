// Opening the help: the topic's page in the desktop's browser. Every
// "ヘルプ" button and the help menu call OpenHelpTopic.
#pragma once

#include <functional>
#include <string>

#include "app/main/help_topics.h"

namespace kakikomi::app {

// Opens the page of `topic` (a HelpTopic); false when the help pages are
// not installed or no browser took the page.
bool OpenHelpTopic(int topic);

// Where pages go instead of the desktop's browser (tests); an empty
// function restores the browser.
void SetHelpOpener(std::function<bool(const std::string& page)> opener);

}  // namespace kakikomi::app
