#include "hook/link_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "bridge/bridge_log.h"
#include "bridge/bridge_shared.h"
#include "bridge/frame_reader.h"
#include "bridge/message_shapes.h"
#include "bridge/native_messaging.h"
#include "bridge/relay_socket.h"

namespace kakikomi::hook {
namespace {

using nlohmann::json;

constexpr size_t kChunk = 64 * 1024;
// Reports of tabs that are never filled (no profile yet) must not pile up.
constexpr size_t kKeptLoadedPages = 32;
constexpr int kTellTimeoutMilliseconds = 1000;

std::string TabName(BrowserTab tab) {
  return std::to_string(tab.browser) + "/" + std::to_string(tab.tab);
}

std::string Hop(int browser, const json& request, const std::string& what) {
  return "tab " + TabName({browser, request.value("tab", -1)}) + " " + what;
}

}  // namespace

struct LinkServer::Connection {
  Connection(int number, int socket)
      : browser(number), fd(socket), reader(bridge::kMaxMessageFromBrowser) {}
  // The descriptor is closed only when no caller can still be writing to it.
  ~Connection() { close(fd); }

  const int browser;
  const int fd;
  bridge::FrameReader reader;  // the server's thread only
  std::mutex write_mutex;      // one frame at a time
  std::atomic<long long> next_id{1};
};

bool LinkServer::Open() {
  std::lock_guard lock(mutex_);
  if (open_) return true;
  std::string reason;
  listen_fd_ = bridge::ListenRelaySocket(path_, &reason);
  if (listen_fd_ < 0) {
    bridge::LogReason("the browser link is closed: " + reason);
    return false;
  }
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_ < 0) {
    close(listen_fd_);
    unlink(path_.c_str());
    listen_fd_ = -1;
    return false;
  }
  socket_inode_ = bridge::FileInode(path_);
  stopping_ = false;
  open_ = true;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void LinkServer::Close() {
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    stopping_ = true;
  }
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(wake_fd_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  close(wake_fd_);
  wake_fd_ = -1;
  open_ = false;
}

bool LinkServer::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_ && !stopping_;
}

std::vector<int> LinkServer::Browsers() const {
  std::lock_guard lock(mutex_);
  std::vector<int> browsers;
  for (const auto& [number, connection] : connections_) browsers.push_back(number);
  return browsers;
}

void LinkServer::SetLoadedHandler(LoadedHandler handler) {
  std::lock_guard lock(mutex_);
  on_loaded_ = std::move(handler);
}

void LinkServer::SetAutoInput(bool on) {
  std::vector<std::shared_ptr<Connection>> open;
  {
    std::lock_guard lock(mutex_);
    auto_input_ = on;
    if (!on) loaded_.clear();
    for (const auto& [number, connection] : connections_) open.push_back(connection);
  }
  for (const auto& connection : open) Tell(*connection);
}

void LinkServer::Tell(Connection& connection) {
  std::lock_guard write_lock(connection.write_mutex);
  // Read under the write lock: of two tells racing, the later one sends the
  // latest state.
  bool on;
  {
    std::lock_guard lock(mutex_);
    on = auto_input_;
  }
  const json message = {{"type", "autoInput"}, {"on", on}};
  if (!bridge::WriteAll(connection.fd, bridge::FrameMessage(message.dump()),
                        kTellTimeoutMilliseconds))
    shutdown(connection.fd, SHUT_RDWR);  // half a frame garbles the rest
}

std::optional<bridge::LoadedPage> LinkServer::TakeLoaded(BrowserTab tab) {
  std::lock_guard lock(mutex_);
  auto found = loaded_.find({tab.browser, tab.tab});
  if (found == loaded_.end()) return std::nullopt;
  bridge::LoadedPage page = std::move(found->second);
  loaded_.erase(found);
  return page;
}

bool LinkServer::Notify(int browser, const json& message) {
  std::shared_ptr<Connection> connection;
  {
    std::lock_guard lock(mutex_);
    auto found = connections_.find(browser);
    if (stopping_ || found == connections_.end()) return false;
    connection = found->second;
  }
  const std::string text = message.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > bridge::kMaxMessageToBrowser) return false;
  std::lock_guard write_lock(connection->write_mutex);
  if (bridge::WriteAll(connection->fd, bridge::FrameMessage(text), kTellTimeoutMilliseconds))
    return true;
  shutdown(connection->fd, SHUT_RDWR);  // half a frame garbles the rest
  return false;
}

LinkServer::Reply LinkServer::Call(int browser, json request, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::shared_ptr<Connection> connection;
  {
    std::lock_guard lock(mutex_);
    auto found = connections_.find(browser);
    if (stopping_ || found == connections_.end()) return {false, json(), bridge::kErrorClosed};
    connection = found->second;
  }
  const long long id = connection->next_id++;
  request["id"] = id;
  // Invalid UTF-8 in a value becomes U+FFFD instead of an exception.
  const std::string text = request.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > bridge::kMaxMessageToBrowser) return {false, json(), "request too large"};

  const std::pair<int, long long> key{browser, id};
  Waiting waiting;
  {
    std::lock_guard lock(mutex_);
    waiting_[key] = &waiting;
  }
  bool sent;
  {
    std::lock_guard write_lock(connection->write_mutex);
    sent = bridge::WriteAll(connection->fd, bridge::FrameMessage(text), timeout_ms);
  }
  if (bridge::Tracing())
    bridge::Trace(Hop(browser, request,
                      "asked " + request.value("op", std::string()) + " #" + std::to_string(id)));
  std::unique_lock lock(mutex_);
  if (!sent) {
    waiting_.erase(key);
    // Half a frame would garble every later one: the connection is ended,
    // and the server's thread drops it.
    shutdown(connection->fd, SHUT_RDWR);
    return {false, json(), bridge::kErrorClosed};
  }
  answered_.wait_until(lock, deadline, [&] { return waiting.done; });
  waiting_.erase(key);
  if (bridge::Tracing())
    bridge::Trace(
        Hop(browser, request,
            "answer #" + std::to_string(id) + (waiting.reply.ok ? "" : " " + waiting.reply.error)));
  if (!waiting.done) return {false, json(), bridge::kErrorTimeout};
  return std::move(waiting.reply);
}

void LinkServer::Accept() {
  for (;;) {
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;  // EAGAIN: all taken
    }
    if (!bridge::PeerIsSameUser(fd)) {
      bridge::LogReason("refused a connection from another user");
      close(fd);
      continue;
    }
    std::shared_ptr<Connection> connection;
    {
      std::lock_guard lock(mutex_);
      connection = std::make_shared<Connection>(next_browser_++, fd);
      connections_[connection->browser] = connection;
    }
    // Each browser hears the state, so that one whose relay restarted, or
    // that still remembers an earlier program's, is brought up to date.
    Tell(*connection);
  }
}

bool LinkServer::ReadFrom(Connection& connection) {
  char chunk[kChunk];
  for (;;) {
    const ssize_t got = read(connection.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (got <= 0) return false;
    connection.reader.Append(chunk, static_cast<size_t>(got));
    std::string body;
    for (;;) {
      const bridge::FrameReader::Status status = connection.reader.Next(&body);
      if (status == bridge::FrameReader::Status::kNeedMore) break;
      if (status == bridge::FrameReader::Status::kBroken) {
        bridge::LogReason("a message of " + std::to_string(connection.reader.refused_length()) +
                          " bytes is over the limit");
        return false;
      }
      Receive(connection, body);
    }
  }
}

void LinkServer::Receive(const Connection& connection, const std::string& body) {
  const json message = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded() || !message.is_object()) {
    bridge::LogReason("ignored a message that is not a JSON object");
    return;
  }
  if (message.contains("id")) {
    if (std::optional<std::string> problem = bridge::ReplyProblem(message)) {
      bridge::LogReason("ignored an answer: " + *problem);
      return;
    }
    std::lock_guard lock(mutex_);
    auto found = waiting_.find({connection.browser, message["id"].get<long long>()});
    if (found == waiting_.end()) {
      bridge::LogReason("ignored a late answer");
      return;
    }
    Waiting& waiting = *found->second;
    waiting.done = true;
    if (message["ok"].get<bool>())
      waiting.reply = {true, message["result"], {}};
    else
      waiting.reply = {false, json(), message["error"].get<std::string>()};
    answered_.notify_all();
    return;
  }
  const std::string type = message.value("type", "");
  if (type == "loaded") {
    std::string reason;
    std::optional<bridge::LoadedReport> report = bridge::ParseLoaded(message, &reason);
    if (!report) {
      bridge::LogReason(reason);
      return;
    }
    const BrowserTab loaded{connection.browser, report->tab};
    LoadedHandler handler;
    bool kept, on;
    {
      std::lock_guard lock(mutex_);
      handler = on_loaded_;
      Keep(loaded, message);
      kept = loaded_.count({loaded.browser, loaded.tab}) > 0;
      on = auto_input_;
    }
    if (handler) handler(loaded, report->url);
    // After the handler: once this line is out, any fill the report started
    // has been posted.
    if (bridge::Tracing())
      bridge::Trace("report " + TabName(loaded) +
                    (on ? " (automatic input on" : " (automatic input off") +
                    (kept ? ", with its first look)" : ")"));
    return;
  }
  bridge::LogReason("ignored a message of unknown type '" + type + "'");
}

void LinkServer::Keep(BrowserTab tab, const json& report) {
  const std::pair<int, int> key{tab.browser, tab.tab};
  loaded_.erase(key);
  const auto state = report.find("state");
  const auto snapshot = report.find("snapshot");
  if (!auto_input_ || state == report.end() || snapshot == report.end() || !state->is_object() ||
      !snapshot->is_object())
    return;
  if (loaded_.size() >= kKeptLoadedPages) loaded_.erase(loaded_.begin());
  loaded_[key] = bridge::LoadedPage{*state, *snapshot};
}

void LinkServer::Drop(int browser) {
  std::lock_guard lock(mutex_);
  auto found = connections_.find(browser);
  if (found == connections_.end()) return;
  std::erase_if(loaded_, [browser](const auto& entry) { return entry.first.first == browser; });
  shutdown(found->second->fd, SHUT_RDWR);
  connections_.erase(found);
  for (auto& [key, waiting] : waiting_) {
    if (key.first != browser || waiting->done) continue;
    waiting->done = true;
    waiting->reply = {false, json(), bridge::kErrorClosed};
  }
  answered_.notify_all();
}

void LinkServer::TearDown() {
  std::vector<int> browsers = Browsers();
  for (int browser : browsers) Drop(browser);
  close(listen_fd_);
  listen_fd_ = -1;
  // Only our own socket file: a program started since may have put its own
  // in place.
  if (bridge::FileInode(path_) == socket_inode_) unlink(path_.c_str());
}

void LinkServer::Serve() {
  for (;;) {
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (const auto& [number, connection] : connections_) open.push_back(connection);
    }
    std::vector<pollfd> fds{{wake_fd_, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    for (const auto& connection : open) fds.push_back({connection->fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) break;  // Close()
    if (fds[1].revents) Accept();
    for (size_t i = 0; i < open.size(); ++i) {
      if (!fds[i + 2].revents) continue;
      if (!ReadFrom(*open[i])) Drop(open[i]->browser);
    }
  }
  TearDown();
}

LinkServer& TheLinkServer() {
  static LinkServer* server = new LinkServer(bridge::RelaySocketPath());
  return *server;
}

}  // namespace kakikomi::hook
