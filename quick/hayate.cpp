// hayate: the quick-input host. The browser starts it when the user picks
// "応募手帖クイック入力"; it asks for a profile, fills the tab once through the
// extension, tells the extension what it did and ends. The extension also
// starts it for one message when the user corrected a filled page, to
// remember the correction. Everything that goes wrong ends it quietly.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include "app/main/japanese_qt_texts.h"
#include "bridge/bridge_log.h"
#include "bridge/fill_notice.h"
#include "bridge/host_caller.h"
#include "bridge/live_document.h"
#include "bridge/message_shapes.h"
#include "bridge/native_host_channel.h"
#include "engine/base/host.h"
#include "engine/data/auto_input_sites.h"
#include "engine/data/correction_learning.h"
#include "hook/desktop_session.h"
#include "quick/hayate_dlg.h"
#include "quick/quick_input.h"

namespace {

using namespace kakikomi;

constexpr int kStartWaitMilliseconds = 10'000;

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// The Qt application is made only when a window is needed, so that a user
// with one profile is served even without a display.
std::unique_ptr<QApplication> application;
QApplication* Application() {
  static char name[] = "hayate";
  static char* argv[] = {name, nullptr};
  if (!application && HasDisplay()) {
    // Through XWayland where it can, so that the window stays on top.
    static QtArguments arguments(1, argv, DesktopSession::Current().QtPlatform());
    application = std::make_unique<QApplication>(arguments.argc(), arguments.argv());
    app::InstallJapaneseQtTexts(application.get());
    if (IsNativeWayland(QGuiApplication::platformName().toStdString()))
      bridge::LogReason(kNativeWaylandQuickNotice);
  }
  return application.get();
}

class QtHost : public Host {
 public:
  void ShowMessage(const std::string& text) override {
    if (!Application()) {
      bridge::LogReason(text);
      return;
    }
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8("応募手帖"),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
  }
  bool AskYesNo(const std::string&) override { return false; }
  std::string ChooseSaveFile(const std::string&) override { return {}; }
  std::string ChooseOpenFile() override { return {}; }
};

int AskWithDialog(const quick::HayateChoice& choice) {
  if (!Application()) {
    bridge::LogReason("no display to ask for a profile on");
    return quick::kNoSlot;
  }
  quick::CHayateDlg dialog(choice);
  // A browser closed while the dialog waits for the user ends the program
  // then, not after a pointless choice.
  QSocketNotifier hang_up(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&hang_up, &QSocketNotifier::activated, [&hang_up] {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) == 1 && (fd.revents & POLLHUP) && !(fd.revents & POLLIN)) std::_Exit(0);
    hang_up.setEnabled(false);  // a message: the channel reads it after the dialog
  });
  dialog.exec();
  return dialog.Selected();
}

// The user changed boxes of a page this program or the main program filled:
// what they now hold is matched against the profile the fill used, and
// only the items and forms found are remembered. The one answer ends the run.
int Learn(bridge::NativeHostChannel& channel, const nlohmann::json& message) {
  std::string error;
  std::optional<bridge::LearnMessage> learn = bridge::ParseLearn(message, &error);
  const bool learned = learn && LearnFromPage(learn->url, learn->profile, learn->boxes, &error);
  if (!learned) bridge::LogReason(error);
  nlohmann::json answer = {{"type", "learned"}, {"ok", learned}};
  if (!learned) answer["error"] = error;
  channel.Notify(answer);
  return learned ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bridge::SetLogName("hayate");
  // A browser that goes away must end this program through a failed write,
  // not through a signal in the middle of a fill.
  signal(SIGPIPE, SIG_IGN);

  // The browser names the extension that started us; only ours may.
  if (const std::string caller = bridge::ForeignCaller(argc, argv); !caller.empty()) {
    bridge::LogReason("refused a start by " + caller);
    return 1;
  }

  // stdout is the message stream: anything else printed there would break
  // it, so the stream gets its own descriptor and stdout goes to stderr.
  const int stream_out = dup(STDOUT_FILENO);
  if (stream_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 0;

  bridge::NativeHostChannel channel(STDIN_FILENO, stream_out);
  std::optional<bridge::StartMessage> start;
  std::optional<nlohmann::json> learn;
  // Nothing is ever saved during a fill, so a browser that has gone ends the
  // run at once; before a start message it was never a browser's stream.
  channel.SetOnClosed([&start] { std::_Exit(start ? 0 : 1); });
  channel.dispatcher().On("start", [&](const nlohmann::json& message) {
    std::string reason;
    if (!start && !learn) start = bridge::ParseStart(message, &reason);
    if (!start) bridge::LogReason(reason);
  });
  channel.dispatcher().On("learn", [&](const nlohmann::json& message) {
    if (!start && !learn) learn = message;
  });
  while (!start && !learn && channel.ReceiveOne(kStartWaitMilliseconds)) {
  }
  QtHost host;
  ScopedHost host_scope(&host);
  if (learn) return Learn(channel, *learn);
  // The stream's end or fault has been logged; silence has not.
  if (!start) {
    if (!channel.closed()) bridge::LogReason("no start message from the browser");
    return 1;
  }

  bridge::LiveDocumentView view(&channel);
  FillReport report;
  const int slot = quick::RunQuickInput(&view, AskWithDialog, &report);
  application.reset();
  if (slot >= 0) bridge::SendFillReport(channel, report, slot);
  // The user filled this site by hand: automatic input may fill it from
  // now on. Only the site list is written; the profiles stay untouched.
  if (slot >= 0) AutoInputSites::Add(SiteOfUrl(view.TopUrl()));
  // The last word tells the extension the run ended as meant, or why not.
  nlohmann::json end = {{"type", "end"}};
  if (slot == quick::kNoProfile) end["error"] = quick::kNoProfileMessage;
  channel.Notify(end);
  return 0;
}
