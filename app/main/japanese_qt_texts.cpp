#include "app/main/japanese_qt_texts.h"

#include <cstdio>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kakikomi::app {

bool InstallJapaneseQtTexts(QCoreApplication* application) {
  auto* translator = new QTranslator(application);
  if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    std::fprintf(stderr, "%s: Qt's Japanese texts are missing (install %s)\n",
                 QCoreApplication::applicationName().toLocal8Bit().constData(),
                 kQtTranslationsPackage);
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace kakikomi::app
