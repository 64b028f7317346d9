// hakobune: the main program. It keeps the profiles, shows the always-on-top
// dialog to pick one and fill the browser's page, and switches automatic
// input on and off.
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>

#include "app/main/command_line.h"
#include "app/main/hakobune_app.h"
#include "app/main/japanese_qt_texts.h"
#include "bridge/bridge_log.h"
#include "engine/data/storage_paths.h"
#include "hook/desktop_session.h"

namespace {

// Answered before Qt starts, so that it needs no display.
bool AsksForUsage(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForUsage(argc, argv)) {
    std::printf(
        "usage: hakobune [--home DIR]\n"
        "  Shows the always-on-top dialog that fills the browser's page with a stored\n"
        "  profile, and fills pages as they load while automatic input is on.\n"
        "  --home DIR   keep the profiles and settings in DIR (also HAKOBUNE_HOME)\n"
        "  hakobune uninstall   removes the browser registration, the stored profiles\n"
        "                       and the settings\n");
    return 0;
  }
  // Through XWayland where it can: on top, in its place, seeing the pointer.
  kakikomi::QtArguments qt_arguments(argc, argv, kakikomi::DesktopSession::Current().QtPlatform());
  QApplication application(qt_arguments.argc(), qt_arguments.argv());
  QApplication::setApplicationName("hakobune");
  kakikomi::app::InstallJapaneseQtTexts(&application);
  if (kakikomi::IsNativeWayland(QGuiApplication::platformName().toStdString()))
    std::fprintf(stderr, "hakobune: %s\n", kakikomi::kNativeWaylandNotice);
  // The browser link's reasons and traces say whose they are.
  kakikomi::bridge::SetLogName("hakobune");
  // Qt has taken its own options out of the list by now.
  const QStringList arguments = QCoreApplication::arguments();
  std::vector<std::string> args;
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  const kakikomi::app::StartOptions options = kakikomi::app::ParseCommandLine(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "hakobune: %s\n", options.error.c_str());
    return 2;
  }
  if (!options.home.empty()) kakikomi::SetHakobuneHome(options.home);
  return kakikomi::app::CHakobuneApp().InitInstance(options);
}
