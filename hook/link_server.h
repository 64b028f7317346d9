// The main program's end of the browser link: it listens on the per-user
// socket, keeps one connection per relay host (one per running browser),
// hands each answer to the call waiting for it and each page report to the
// auto-input hook. One thread of its own reads every connection; calls come
// from any thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/browser_channel.h"
#include "bridge/live_document.h"
#include "hook/browser_tab.h"

namespace kakikomi::hook {

class LinkServer {
 public:
  using Reply = bridge::BrowserChannel::Reply;
  // A tab whose page has loaded, and the page's address as reported.
  using LoadedHandler = std::function<void(BrowserTab, const std::string& url)>;

  explicit LinkServer(std::string socket_path) : path_(std::move(socket_path)) {}
  ~LinkServer() { Close(); }
  LinkServer(const LinkServer&) = delete;
  LinkServer& operator=(const LinkServer&) = delete;

  // Listens and serves; true when the server is (already) open.
  bool Open();
  // Stops serving: every waiting call fails at once, the socket file goes.
  void Close();
  bool IsOpen() const;

  // The connected browsers, in the order they connected.
  std::vector<int> Browsers() const;

  // Sends `request` to `browser` under an id of its own and waits up to
  // `timeout_ms` for its answer. A browser that is not connected, or goes
  // while the call waits, answers kErrorClosed.
  Reply Call(int browser, nlohmann::json request, int timeout_ms);
  // Sends `message` to `browser` without an id and without waiting for an
  // answer; false when the browser is not connected or did not take it.
  bool Notify(int browser, const nlohmann::json& message);

  // Called on the server's thread for every page report.
  void SetLoadedHandler(LoadedHandler handler);

  // Tells every browser, now and as each connects, whether automatic input
  // is on: while it is, the extension sends each page's first look along
  // with its load report, which saves a fill two round trips.
  void SetAutoInput(bool on);
  // What came with the last load report of `tab`, once: a later report, a
  // button fill or a browser that has gone must not see a stale page.
  std::optional<bridge::LoadedPage> TakeLoaded(BrowserTab tab);

 private:
  struct Connection;
  struct Waiting {
    bool done = false;
    Reply reply;
  };

  void Serve();
  void Accept();
  // False when the connection has ended or broken.
  bool ReadFrom(Connection& connection);
  void Receive(const Connection& connection, const std::string& body);
  void Drop(int browser);
  // Keeps what came with a load report for the fill it starts (mutex_ held).
  void Keep(BrowserTab tab, const nlohmann::json& report);
  // Sends the automatic-input state to one browser without waiting.
  void Tell(Connection& connection);
  void TearDown();

  const std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::thread thread_;
  bool open_ = false;
  bool stopping_ = false;
  int listen_fd_ = -1;
  int wake_fd_ = -1;
  unsigned long socket_inode_ = 0;
  int next_browser_ = 1;
  std::map<int, std::shared_ptr<Connection>> connections_;
  std::map<std::pair<int, long long>, Waiting*> waiting_;
  LoadedHandler on_loaded_;
  bool auto_input_ = false;
  std::map<std::pair<int, int>, bridge::LoadedPage> loaded_;
};

// The process's one server, at bridge::RelaySocketPath() as it was when
// first asked for. Never destroyed, so that a fill still running at exit
// finds it.
LinkServer& TheLinkServer();

}  // namespace kakikomi::hook
