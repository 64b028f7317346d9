#include "app/main/hakobune_app.h"

#include <memory>

#include <QApplication>

#include "app/main/browser_integration.h"
#include "app/main/browser_side.h"
#include "app/main/hakobune_dlg.h"
#include "app/main/qt_host.h"
#include "app/main/single_instance.h"
#include "engine/base/host.h"

namespace kakikomi::app {
namespace {

constexpr const char* kUninstallFailed = "応募手帖のアンインストールに失敗しました。";

}  // namespace

int CHakobuneApp::InitInstance(const StartOptions& options) {
  // A restart: the old instance must be gone first, or this one gives way.
  if (options.wait_pid != 0 && !WaitForProcessEnd(options.wait_pid, kRestartWaitMs)) return 0;

  QtHost host;
  ScopedHost host_scope(&host);
  if (options.uninstall) {
    if (!RunUninstallCleanup()) QtHost::ShowError(kUninstallFailed);
    return 0;
  }

  // Another instance runs: end at once and say nothing.
  const std::unique_ptr<SingleInstance> lock = SingleInstance::Acquire();
  if (!lock) return 0;

  // The whole run lives in these two records; every engine call gets them.
  auto main = std::make_unique<CMainData>();
  auto data = std::make_unique<CData>();
  const std::unique_ptr<BrowserSide> browser = MakeHookBrowserSide();
  int code = 0;
  {
    CHakobuneDlg dialog(main.get(), data.get(), browser.get());
    if (dialog.Initialize()) {
      QApplication::setQuitOnLastWindowClosed(false);
      QObject::connect(&dialog, &QDialog::finished, qApp,
                       [](int result) { QCoreApplication::exit(result); });
      dialog.show();
      code = QApplication::exec();
    } else {
      code = dialog.result();
    }
  }
  return code == 2 ? 1 : 0;
}

}  // namespace kakikomi::app
