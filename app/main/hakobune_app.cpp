#include "app/main/hakobune_app.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QSocketNotifier>

#include "app/main/browser_side.h"
#include "app/main/hakobune_dlg.h"
#include "app/main/qt_host.h"
#include "app/main/show_request.h"
#include "app/main/single_instance.h"
#include "app/main/uninstall_cleanup.h"
#include "app/main/user_add_dlg.h"
#include "bridge/native_host_installer.h"
#include "engine/base/host.h"

namespace kakikomi::app {
namespace {

// A desktop that ends the session without session management, or a user's
// kill, sends a signal; the dialog then saves as it does at a log-off.
int stop_pipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(stop_pipe[1], &byte, 1);
}

// Signals that come before the dialog runs wait in the pipe.
bool CatchStopSignals() {
  if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal_number, &action, nullptr);
  return true;
}

std::unique_ptr<QSocketNotifier> EndOnStopSignals(CHakobuneDlg* dialog) {
  if (stop_pipe[0] < 0) return nullptr;
  auto notifier = std::make_unique<QSocketNotifier>(stop_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, dialog, [dialog] {
    char byte;
    while (read(stop_pipe[0], &byte, 1) > 0) {
    }
    dialog->EndSession();
  });
  return notifier;
}

}  // namespace

int CHakobuneApp::InitInstance(const StartOptions& options) {
  // A restart: the old instance must be gone first, or this one gives way.
  if (options.wait_pid != 0 && !WaitForProcessEnd(options.wait_pid, kRestartWaitMs)) return 0;

  QtHost host;
  ScopedHost host_scope(&host);
  if (options.uninstall) {
    // A running instance would write back at its exit what is removed here.
    const std::unique_ptr<SingleInstance> lock = SingleInstance::Acquire();
    const bool removed =
        lock && RunUninstallCleanup(bridge::DefaultConfigHome(), bridge::DefaultHome());
    if (lock) ::unlink(SingleInstance::LockPath().c_str());
    if (!removed) {
      const std::string message = UninstallFailureMessage(/*running=*/!lock);
      std::fprintf(stderr, "hakobune: %s\n", message.c_str());
      QtHost::ShowError(message);
      return 1;
    }
    return 0;
  }

  // Another instance runs: its window comes to the front, and this start
  // ends. Only when it cannot be reached is the user told here.
  const std::unique_ptr<SingleInstance> lock = SingleInstance::Acquire();
  if (!lock) {
    if (!AskRunningInstanceToShow()) host.ShowMessage(kAlreadyRunning);
    return 0;
  }
  CatchStopSignals();

  // The whole run lives in these two records; every engine call gets them.
  auto main = std::make_unique<CMainData>();
  auto data = std::make_unique<CData>();
  const std::unique_ptr<BrowserSide> browser = MakeHookBrowserSide();
  int code = 0;
  {
    CHakobuneDlg dialog(main.get(), data.get(), browser.get());
    dialog.SetAddUserDialog([&main, &data] {
      CUserAddDlg add(main.get(), data.get(), false, 0);
      return add.exec() == QDialog::Accepted;
    });
    // Before the start-up, whose first-profile dialogs run their own loops.
    const auto stop_signals = EndOnStopSignals(&dialog);
    const ShowRequestListener second_starts([&dialog] { BringToFront(&dialog); });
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
