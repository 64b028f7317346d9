// The main program's end of the browser link over a real socket, with fake
// extensions at the other end: answers reach their own callers, a browser
// that goes or stays silent fails its calls, and page reports name the
// browser they came through.
#include "hook/link_server.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "bridge/bridge_shared.h"
#include "hook/tests/fake_extension.h"

namespace kakikomi::hook {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::FakeExtension;
using testing::Ok;

class LinkServerTest : public ::testing::Test {
 protected:
  LinkServerTest() {
    signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/hakobune-link-XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ + "/" + bridge::kRelaySocketName;
  }
  ~LinkServerTest() override { fs::remove_all(folder_); }

  // Until the server has taken `count` connections.
  void WaitForBrowsers(LinkServer& server, size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Browsers().size() != count && std::chrono::steady_clock::now() < end)
      std::this_thread::yield();
    ASSERT_EQ(server.Browsers().size(), count);
  }

  static long long Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  }

  std::string folder_, path_;
};

json Echo(const json& request) { return Ok({{"n", request["n"]}}); }

TEST_F(LinkServerTest, AnswersReachTheirOwnCallersInWhateverOrderTheyCome) {
  LinkServer server(path_);
  ASSERT_TRUE(server.Open());
  FakeExtension browser(path_, Echo, /*batch=*/3);  // answers last first
  WaitForBrowsers(server, 1);
  const int number = server.Browsers()[0];
  std::vector<std::future<LinkServer::Reply>> calls;
  for (int n = 0; n < 3; ++n)
    calls.push_back(std::async(std::launch::async, [&, n] {
      return server.Call(number, {{"op", "ping"}, {"n", n}}, 5000);
    }));
  for (int n = 0; n < 3; ++n) {
    LinkServer::Reply reply = calls[n].get();
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.result["n"], n);
  }
  std::set<long long> ids;
  for (const json& request : browser.requests()) ids.insert(request["id"].get<long long>());
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(LinkServerTest, ABrowserThatGoesFailsItsWaitingCallsAtOnce) {
  LinkServer server(path_);
  ASSERT_TRUE(server.Open());
  FakeExtension browser(path_, [](const json&) { return json(); });  // never answers
  WaitForBrowsers(server, 1);
  const int number = server.Browsers()[0];
  auto call = std::async(std::launch::async, [&] {
    return server.Call(number, {{"op", "snapshot"}}, 30'000);
  });
  while (browser.requests().empty()) std::this_thread::yield();
  const auto closed = std::chrono::steady_clock::now();
  browser.Close();
  LinkServer::Reply reply = call.get();
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, bridge::kErrorClosed);
  EXPECT_LT(Since(closed), 2000);
  WaitForBrowsers(server, 0);
  EXPECT_EQ(server.Call(number, {{"op", "tab"}}, 1000).error, bridge::kErrorClosed);
}

TEST_F(LinkServerTest, ALateAnswerIsDroppedAndTheNextCallGetsItsOwn) {
  LinkServer server(path_);
  ASSERT_TRUE(server.Open());
  // The first request is answered only together with the second.
  FakeExtension browser(path_, Echo, /*batch=*/2);
  WaitForBrowsers(server, 1);
  const int number = server.Browsers()[0];
  LinkServer::Reply first = server.Call(number, {{"n", 1}}, 100);
  EXPECT_EQ(first.error, bridge::kErrorTimeout);
  LinkServer::Reply second = server.Call(number, {{"n", 2}}, 5000);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.result["n"], 2);
}

TEST_F(LinkServerTest, PageReportsNameTheBrowserTheyCameThroughAndThePage) {
  LinkServer server(path_);
  std::mutex mutex;
  std::vector<BrowserTab> reports;
  std::vector<std::string> urls;
  server.SetLoadedHandler([&](BrowserTab tab, const std::string& url) {
    std::lock_guard lock(mutex);
    reports.push_back(tab);
    urls.push_back(url);
  });
  ASSERT_TRUE(server.Open());
  FakeExtension first(path_, Echo);
  WaitForBrowsers(server, 1);
  FakeExtension second(path_, Echo);
  WaitForBrowsers(server, 2);
  const std::vector<int> numbers = server.Browsers();

  // Malformed reports are dropped; each browser's stream goes on.
  for (const json& bad : {json{{"type", "loaded"}}, json{{"type", "loaded"}, {"tab", -1}},
                          json{{"type", "loaded"}, {"tab", "7"}}, json{{"type", "other"}},
                          json{{"type", "loaded"}, {"tab", 7}, {"url", 7}}})
    first.Send(bad);
  first.Send({{"type", "loaded"}, {"tab", 7}, {"url", "http://a.example/entry"}});
  second.Send({{"type", "loaded"}, {"tab", 7}});
  // Each browser's stream is in order: its answer comes after its report.
  ASSERT_TRUE(server.Call(numbers[0], {{"n", 0}}, 5000).ok);
  ASSERT_TRUE(server.Call(numbers[1], {{"n", 0}}, 5000).ok);
  std::lock_guard lock(mutex);
  std::set<std::pair<int, int>> got;
  for (const BrowserTab& tab : reports) got.insert({tab.browser, tab.tab});
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(got, (std::set<std::pair<int, int>>{{numbers[0], 7}, {numbers[1], 7}}));
  EXPECT_EQ(std::set<std::string>(urls.begin(), urls.end()),
            (std::set<std::string>{"http://a.example/entry", ""}));
}

// Each browser hears whether automatic input is on, also one that connects
// later; while it is on, what a load report brings is kept for one fill of
// that tab, and a later report, automatic input going off or the browser
// going drops it.
TEST_F(LinkServerTest, LoadReportsKeepTheirFirstLookForOneFillWhileAutoInputIsOn) {
  LinkServer server(path_);
  ASSERT_TRUE(server.Open());
  FakeExtension first(path_, Echo);
  WaitForBrowsers(server, 1);
  const int browser = server.Browsers()[0];
  const json snapshot = {{"readyState", "complete"}, {"token", 3}};
  const json full = {
      {"type", "loaded"}, {"tab", 7}, {"state", {{"status", "complete"}}}, {"snapshot", snapshot}};
  // Reports are in order with answers: once the echo is back, the report
  // before it has been taken in.
  auto report = [&](FakeExtension& from, int number, const json& message) {
    from.Send(message);
    ASSERT_TRUE(server.Call(number, {{"n", 0}}, 5000).ok);
  };

  report(first, browser, full);
  EXPECT_FALSE(server.TakeLoaded({browser, 7})) << "kept while automatic input is off";

  server.SetAutoInput(true);
  FakeExtension second(path_, Echo);
  WaitForBrowsers(server, 2);
  report(first, browser, full);
  const std::optional<bridge::LoadedPage> taken = server.TakeLoaded({browser, 7});
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->snapshot, snapshot);
  EXPECT_EQ(taken->tab["status"], "complete");
  EXPECT_FALSE(server.TakeLoaded({browser, 7})) << "taken twice";

  report(first, browser, full);
  report(first, browser, {{"type", "loaded"}, {"tab", 7}});
  EXPECT_FALSE(server.TakeLoaded({browser, 7})) << "a later plain report";
  json no_snapshot = full;
  no_snapshot["snapshot"] = "x";
  report(first, browser, no_snapshot);
  EXPECT_FALSE(server.TakeLoaded({browser, 7})) << "a malformed report";

  report(first, browser, full);
  server.SetAutoInput(false);
  EXPECT_FALSE(server.TakeLoaded({browser, 7})) << "kept after automatic input went off";

  server.SetAutoInput(true);
  report(first, browser, full);
  first.Close();
  WaitForBrowsers(server, 1);
  EXPECT_FALSE(server.TakeLoaded({browser, 7})) << "kept after its browser went";

  // The first heard the state at connecting and at each change; the second
  // connected while it was on. The echo puts the second's notices behind us.
  ASSERT_TRUE(server.Call(server.Browsers()[0], {{"n", 0}}, 5000).ok);
  const auto on = [](const json& notice) { return notice.value("on", false); };
  std::vector<bool> first_heard, second_heard;
  for (const json& notice : first.notices()) {
    EXPECT_EQ(notice["type"], "autoInput");
    first_heard.push_back(on(notice));
  }
  for (const json& notice : second.notices()) second_heard.push_back(on(notice));
  EXPECT_EQ(first_heard, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(second_heard, (std::vector<bool>{true, false, true}));
}

TEST_F(LinkServerTest, ClosingFailsWaitingCallsRemovesTheSocketAndCanOpenAgain) {
  LinkServer server(path_);
  ASSERT_TRUE(server.Open());
  EXPECT_TRUE(server.Open());  // already open
  struct stat info;
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  FakeExtension browser(path_, [](const json&) { return json(); });
  WaitForBrowsers(server, 1);
  auto call = std::async(std::launch::async, [&] {
    return server.Call(server.Browsers()[0], {{"op", "tab"}}, 30'000);
  });
  while (browser.requests().empty()) std::this_thread::yield();
  server.Close();
  EXPECT_EQ(call.get().error, bridge::kErrorClosed);
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_TRUE(server.Browsers().empty());

  ASSERT_TRUE(server.Open());
  FakeExtension again(path_, Echo);
  WaitForBrowsers(server, 1);
  EXPECT_TRUE(server.Call(server.Browsers()[0], {{"n", 5}}, 5000).ok);
}

}  // namespace
}  // namespace kakikomi::hook
