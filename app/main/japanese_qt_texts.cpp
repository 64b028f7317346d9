#include "app/main/japanese_qt_texts.h"

#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kakikomi::app {
namespace {

// The few texts Qt's Japanese translation leaves in English: the file
// dialog's type column names folders and drives in a context it lacks.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    if (std::strcmp(source, "Folder") == 0) return QString::fromUtf8("フォルダー");
    if (std::strcmp(source, "Drive") == 0) return QString::fromUtf8("ドライブ");
    return {};
  }
};

}  // namespace

bool InstallJapaneseQtTexts(QCoreApplication* application) {
  auto* translator = new QTranslator(application);
  if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    std::fprintf(stderr, "%s: Qt's Japanese texts are missing (install %s)\n",
                 QCoreApplication::applicationName().toLocal8Bit().constData(),
                 kQtTranslationsPackage);
    return false;
  }
  QCoreApplication::installTranslator(new MissingQtTexts(application));
  return QCoreApplication::installTranslator(translator);
}

}  // namespace kakikomi::app
