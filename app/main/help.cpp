/*
 * Opens a help topic's page. OpenHelpTopic turns the topic into a path and hands it to the opener
 * set by SetHelpOpener, or else to the desktop browser; a failure is reported through
 * ReportHelpNotShown. The desktop path runs xdg-open as a child process of the application, so a
 * failure found after the call has returned is reported from the process's signals, not by the
 * return value.
 */
#include "app/main/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "engine/base/host.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {
namespace {

// Function-local static, so it exists on first use; while it is empty, pages go to the desktop
// browser.
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

// xdg-open starts the desktop's browser and says by its exit status
// whether it could; its answer comes later, so the process is watched.
// Without it Qt's own launcher is asked, which knows only whether it
// started something.
bool OpenInDesktopBrowser(const std::string& page) {
  const QString url = QUrl::fromLocalFile(QString::fromStdString(page)).toString();
  const QString xdg_open = QStandardPaths::findExecutable("xdg-open");
  // With no xdg-open on the PATH, or no application object to own the process, Qt's launcher is
  // used and its answer is returned directly.
  if (xdg_open.isEmpty() || !QCoreApplication::instance()) return QDesktopServices::openUrl(url);
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process,
                   [process, page](int code, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || code != 0) ReportHelpNotShown(page);
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, page](QProcess::ProcessError error) {
                     // A crash is followed by finished, which reports it; only FailedToStart never
                     // brings finished, so it is reported here.
                     if (error != QProcess::FailedToStart) return;
                     ReportHelpNotShown(page);
                     process->deleteLater();
                   });
  process->start(xdg_open, {url});
  // True only means the start was asked for; a later failure comes through the signals above.
  return true;
}

}  // namespace

void ReportHelpNotShown(const std::string& page) {
  CurrentHost().ShowMessage(page.empty() ? std::string(kHelpNotFound)
                                         : std::string(kHelpNotOpened) + "\n" + page);
}

void SetHelpOpener(std::function<bool(const std::string& page)> opener) {
  Opener() = std::move(opener);
}

bool OpenHelpTopic(int topic) {
  const std::string page = HelpPagePath(topic, CRegRead::GetAppPath());
  // An empty path never reaches an opener and counts as not opened.
  const bool opened = !page.empty() && (Opener() ? Opener()(page) : OpenInDesktopBrowser(page));
  if (!opened) ReportHelpNotShown(page);
  return opened;
}

}  // namespace kakikomi::app
