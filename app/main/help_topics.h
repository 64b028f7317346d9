// Where the help pages are: one page per window, found in the installed
// share/hakobune/help folder beside the program's bin folder, or in the
// source tree for a program run from its build folder.
#pragma once

#include <string>

namespace kakikomi::app {

// The topic of each window, by the context number its "ヘルプ" button uses.
enum HelpTopic {
  kHelpMain = 0,         // the main dialog; also the help index
  kHelpUserList = 16,    // user list dialog
  kHelpUserAdd = 18,     // user add/edit dialog
  kHelpSettings = 20,    // settings dialog
  kHelpClipBoard = 24,   // clipboard palette
  kHelpTextEditor = 26,  // standard text editor
};

// The page's file name; an unknown topic gives the index.
std::string HelpPageName(int topic);
// The help folder for a program in `program_folder`: the installed one when
// it is there, else the source tree's; empty when neither holds the index.
std::string HelpFolder(const std::string& program_folder);
// The full path of the topic's page, or the empty text.
std::string HelpPagePath(int topic, const std::string& program_folder);

}  // namespace kakikomi::app
