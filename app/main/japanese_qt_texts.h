// Qt's own texts - the standard buttons of the questions (はい, いいえ,
// キャンセル), the file dialogs, the edit boxes' menus - in Japanese, like
// every other text of the programs, whatever the desktop's language.
#pragma once

class QCoreApplication;

namespace kakikomi::app {

// The Debian package that ships Qt's Japanese texts, named when they are
// missing.
inline constexpr const char* kQtTranslationsPackage = "qt6-translations-l10n";

// Loads Qt's Japanese translation into `application`. False, after one line
// on stderr naming the package, when it is not installed; Qt's texts then
// stay English.
bool InstallJapaneseQtTexts(QCoreApplication* application);

}  // namespace kakikomi::app
