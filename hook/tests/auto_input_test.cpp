// The main program's view of the browser link, through the process's one
// server: 34403 events while the hook is set and none after, the active tab
// of the browser focused last, and fills of several tabs sharing one
// connection.
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QObject>

#include "bridge/bridge_shared.h"
#include "bridge/relay_socket.h"
#include "engine/base/sjis_text.h"
#include "engine/core/form_input_eng.h"
#include "hook/link_server.h"
#include "hook/system_hook.h"
#include "hook/tab_fill.h"
#include "hook/tests/fake_extension.h"

namespace kakikomi {
namespace {

using hook::testing::FakeExtension;
using hook::testing::Ok;
using nlohmann::json;

class Receiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != AutoInputEvent::kType) return QObject::event(event);
    tabs.push_back(static_cast<AutoInputEvent*>(event)->tab());
    return true;
  }
  std::vector<BrowserTab> tabs;
};

class AutoInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenBrowserLink()); }
  void TearDown() override {
    CSystemHook::UnSetAutoInputHook();
    CloseBrowserLink();
  }

  static std::string SocketPath() { return bridge::RelaySocketPath(); }

  static void WaitForBrowsers(int count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ConnectedBrowsers() != count && std::chrono::steady_clock::now() < end)
      std::this_thread::yield();
    ASSERT_EQ(ConnectedBrowsers(), count);
  }

  // Processes events until `done` or five seconds have passed.
  template <typename Done>
  static void ProcessUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  // A round trip to the browser: its earlier reports have been dealt with
  // when the answer is back.
  static void Barrier() { ActiveBrowserTab(); }
};

json ActiveTabAnswer(int tab, long long focused) {
  return Ok({{"tab", tab}, {"focused", focused}});
}

TEST_F(AutoInputTest, ReportsBecomeEventsForTheReceiverOnlyWhileTheHookIsSet) {
  FakeExtension browser(SocketPath(), [](const json&) { return ActiveTabAnswer(1, 0); });
  WaitForBrowsers(1);
  Receiver receiver;
  CSystemHook::SetAutoInputHook(&receiver, 11);
  browser.Send({{"type", "loaded"}, {"tab", 42}});
  ProcessUntil([&] { return !receiver.tabs.empty(); });
  ASSERT_EQ(receiver.tabs.size(), 1u);
  EXPECT_EQ(receiver.tabs[0].tab, 42);
  EXPECT_TRUE(receiver.tabs[0].IsValid());

  CSystemHook::UnSetAutoInputHook();
  CSystemHook::UnSetAutoInputHook();  // harmless twice
  browser.Send({{"type", "loaded"}, {"tab", 43}});
  Barrier();
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.tabs.size(), 1u);

  // A receiver destroyed while the hook is set gets nothing and breaks
  // nothing.
  {
    Receiver gone;
    CSystemHook::SetAutoInputHook(&gone, 11);
  }
  browser.Send({{"type", "loaded"}, {"tab", 44}});
  Barrier();
  QCoreApplication::processEvents();
}

TEST_F(AutoInputTest, TheActiveTabIsTheOneOfTheBrowserFocusedLast) {
  EXPECT_FALSE(ActiveBrowserTab().IsValid());  // no browser: nothing
  FakeExtension older(SocketPath(), [](const json&) { return ActiveTabAnswer(3, 1000); });
  WaitForBrowsers(1);
  FakeExtension newer(SocketPath(), [](const json&) { return ActiveTabAnswer(8, 2000); });
  WaitForBrowsers(2);
  FakeExtension broken(SocketPath(), [](const json&) { return Ok({{"tab", "x"}}); });
  WaitForBrowsers(3);
  const BrowserTab active = ActiveBrowserTab();
  EXPECT_EQ(active.tab, 8);
  EXPECT_EQ(active.browser, hook::TheLinkServer().Browsers()[1]);
  newer.Close();
  WaitForBrowsers(2);
  EXPECT_EQ(ActiveBrowserTab().tab, 3);
}

// A tab with one password box, as the extension would describe it.
json AnswerFor(const json& request) {
  const std::string op = request.value("op", "");
  if (op == "tab") return Ok({{"status", "complete"}});
  if (op == "snapshot") {
    json input = {{"tag", "input"}, {"type", "password"}, {"name", "pw"},
                  {"value", ""},    {"maxLength", -1},    {"size", 20}};
    json body = R"(<body><form>パスワード<input type="password" name="pw" /></form></body>)";
    return Ok({{"readyState", "complete"},
               {"token", request["tab"]},
               {"forms", {{input}}},
               {"body", body},
               {"frames", json::array()}});
  }
  if (op == "write") return Ok({{"applied", request["writes"].size()}});
  return {{"ok", false}, {"error", "bad request"}};
}

std::unique_ptr<CData> ProfileData(const std::string& password) {
  auto data = std::make_unique<CData>();
  CFormInputEng::ReadData(data.get());
  data->LoginPassword = Utf8ToSjis(password);
  return data;
}

TEST_F(AutoInputTest, FillsOfSeveralTabsShareOneBrowserAndEachGetsItsOwnValues) {
  FakeExtension browser(SocketPath(), AnswerFor);
  WaitForBrowsers(1);
  const int number = hook::TheLinkServer().Browsers()[0];
  std::vector<std::future<void>> fills;
  for (int tab : {5, 6, 7})
    fills.push_back(std::async(std::launch::async, [=] {
      FillBrowserTab({number, tab}, ProfileData("pass-" + std::to_string(tab)));
    }));
  for (auto& fill : fills) fill.wait();

  std::map<int, json> writes;
  for (const json& request : browser.requests())
    if (request["op"] == "write") writes[request["tab"].get<int>()] = request;
  ASSERT_EQ(writes.size(), 3u);
  for (const auto& [tab, request] : writes) {
    EXPECT_EQ(request["token"], tab);  // the snapshot of its own tab
    EXPECT_EQ(request["writes"][0]["value"], "pass-" + std::to_string(tab));
  }

  // A tab that names no browser, or one that has gone, asks nothing.
  const size_t asked = browser.requests().size();
  FillBrowserTab({}, ProfileData("x"));
  FillBrowserTab({number + 100, 5}, ProfileData("x"));
  EXPECT_EQ(browser.requests().size(), asked);
}

TEST_F(AutoInputTest, WithoutABrowserTheButtonFillsNothingAndReturnsAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  FillActiveBrowserTab(ProfileData("x"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace kakikomi
