// A stand-in for the main program in the live tests: it holds the stored
// profile in its CData, sets the auto-input hook on a receiver as the main
// dialog does, and on every 34403 event fills the reported tab on a worker
// thread with its own copy of the CData, through the same hook library and
// fill code the main program links. Driven by one command per line on
// stdin, it reports what happened as one JSON object per line on stdout:
//   on | off       set or remove the auto-input hook
//   active         fill the active tab (the "応募" button)
//   probe          only look up the active tab
//   browsers       how many browsers are connected
// With HAKOBUNE_CLIENT_MODE=ping a plain report gets one do-nothing round
// trip to the page instead of a fill: the latency benchmark's baseline.
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <nlohmann/json.hpp>

#include "engine/core/form_input_eng.h"
#include "engine/data/reg_read.h"
#include "hook/link_server.h"
#include "hook/relay_channel.h"
#include "hook/system_hook.h"
#include "hook/tab_fill.h"

namespace {

using namespace kakikomi;
using nlohmann::json;

std::mutex out_mutex;

double NowMilliseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  return now.tv_sec * 1000.0 + now.tv_usec / 1000.0;
}

void Say(json event) {
  event["at"] = NowMilliseconds();
  std::lock_guard lock(out_mutex);
  std::printf("%s\n", event.dump().c_str());
  std::fflush(stdout);
}

json TabJson(BrowserTab tab) { return {{"browser", tab.browser}, {"tab", tab.tab}}; }

class Client : public QObject {
 public:
  Client() : data_(std::make_unique<CData>()), main_(std::make_unique<CMainData>()) {
    CFormInputEng::ReadData(data_.get());
    // Read-only: the test checks that nothing in the store changes.
    CRegRead::GetRegData(main_.get(), data_.get(), RegLoad::kReadOnly);
    ping_ = std::getenv("HAKOBUNE_CLIENT_MODE") &&
            std::string(std::getenv("HAKOBUNE_CLIENT_MODE")) == "ping";
  }

  bool event(QEvent* event) override {
    if (event->type() != AutoInputEvent::kType) return QObject::event(event);
    const BrowserTab tab = static_cast<AutoInputEvent*>(event)->tab();
    json said = TabJson(tab);
    said["event"] = "report";
    said["url"] = static_cast<AutoInputEvent*>(event)->url();
    Say(said);
    if (ping_) {
      std::thread([tab] { Ping(tab); }).detach();
      return true;
    }
    // The copy is the worker's own while the page loads and fills.
    std::thread([tab, copy = std::make_unique<CData>(*data_)]() mutable {
      FillBrowserTab(tab, std::move(copy));
      json done = TabJson(tab);
      done["event"] = "filled";
      Say(done);
    }).detach();
    return true;
  }

  void Command(const std::string& line) {
    if (line == "on") {
      CSystemHook::SetAutoInputHook(this, 0);
      // The baseline's report is a plain one: a first look of the page
      // would be work for a fill, not part of a do-nothing round trip.
      if (ping_) hook::TheLinkServer().SetAutoInput(false);
      Say({{"event", "on"}});
    } else if (line == "off") {
      CSystemHook::UnSetAutoInputHook();
      Say({{"event", "off"}});
    } else if (line == "probe") {
      std::thread([] {
        json said = TabJson(ActiveBrowserTab());
        said["event"] = "probe";
        Say(said);
      }).detach();
    } else if (line == "active") {
      std::thread([copy = std::make_unique<CData>(*data_)]() mutable {
        const HandFill fill = FillActiveBrowserTab(std::move(copy));
        static const char* const kOutcomes[] = {"no browser", "no page", "filled"};
        Say({{"event", "filled"},
             {"active", true},
             {"outcome", kOutcomes[static_cast<int>(fill.outcome)]},
             {"url", fill.url}});
      }).detach();
    } else if (line == "browsers") {
      Say({{"event", "browsers"}, {"count", ConnectedBrowsers()}});
    } else if (!line.empty()) {
      Say({{"event", "unknown"}, {"line", line}});
    }
  }

 private:
  static void Ping(BrowserTab tab) {
    hook::RelayChannel channel(&hook::TheLinkServer(), tab);
    const bool ok = channel.Call({{"op", "ping"}, {"frame", 0}}).ok;
    json done = TabJson(tab);
    done["event"] = "pinged";
    done["ok"] = ok;
    Say(done);
  }

  std::unique_ptr<CData> data_;
  std::unique_ptr<CMainData> main_;
  bool ping_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  Client client;
  if (!OpenBrowserLink()) return 1;
  Say({{"event", "ready"}});

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char chunk[4096];
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) {
      application.quit();
      return;
    }
    pending.append(chunk, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      client.Command(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  });
  const int code = application.exec();
  CSystemHook::UnSetAutoInputHook();
  CloseBrowserLink();
  return code;
}
