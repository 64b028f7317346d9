#include "app/main/help.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

}  // namespace

void SetHelpOpener(std::function<bool(const std::string& page)> opener) {
  Opener() = std::move(opener);
}

bool OpenHelpTopic(int topic) {
  const std::string page = HelpPagePath(topic, CRegRead::GetAppPath());
  if (page.empty()) return false;
  if (Opener()) return Opener()(page);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
}

}  // namespace kakikomi::app
