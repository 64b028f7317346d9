// The extension's end of a relay connection, for the hook library's tests:
// it connects to the main program's socket as the relay host would, sends
// what the test gives it, and answers each request with what the test's
// function returns (null: no answer), from a thread of its own. Notices
// (messages without an id) are only kept.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/frame_reader.h"
#include "bridge/native_messaging.h"
#include "bridge/relay_socket.h"

namespace kakikomi::hook::testing {

class FakeExtension {
 public:
  using Answer = std::function<nlohmann::json(const nlohmann::json& request)>;

  // With `batch` above 1 the requests are held until that many have come,
  // and then answered last first.
  FakeExtension(const std::string& socket_path, Answer answer, size_t batch = 1)
      : fd_(bridge::ConnectRelaySocket(socket_path)), answer_(std::move(answer)), batch_(batch) {
    if (fd_ < 0 || pipe(stop_) != 0) return;
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeExtension() { Close(); }

  bool connected() const { return fd_ >= 0; }

  void Send(const nlohmann::json& message) {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) bridge::WriteAll(fd_, bridge::FrameMessage(message.dump()), 1000);
  }

  // Ends the connection, as a relay host that is killed would.
  void Close() {
    if (thread_.joinable()) {
      [[maybe_unused]] ssize_t put = write(stop_[1], "x", 1);
      thread_.join();
      close(stop_[0]);
      close(stop_[1]);
    }
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  std::vector<nlohmann::json> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<nlohmann::json> notices() const {
    std::lock_guard lock(mutex_);
    return notices_;
  }

 private:
  void Serve() {
    bridge::FrameReader reader(bridge::kMaxMessageFromBrowser);
    std::vector<nlohmann::json> held;
    for (;;) {
      pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
      char chunk[65536];
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got <= 0) return;
      reader.Append(chunk, static_cast<size_t>(got));
      std::string body;
      while (reader.Next(&body) == bridge::FrameReader::Status::kFrame) {
        nlohmann::json request = nlohmann::json::parse(body);
        if (!request.contains("id")) {  // a notice: nothing to answer
          std::lock_guard lock(mutex_);
          notices_.push_back(std::move(request));
          continue;
        }
        {
          std::lock_guard lock(mutex_);
          requests_.push_back(request);
        }
        held.push_back(std::move(request));
        if (held.size() < batch_) continue;
        std::reverse(held.begin(), held.end());
        for (const nlohmann::json& one : held) {
          nlohmann::json reply = answer_(one);
          if (reply.is_null()) continue;
          reply["id"] = one["id"];
          Send(reply);
        }
        held.clear();
      }
    }
  }

  int fd_;
  Answer answer_;
  size_t batch_;
  int stop_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<nlohmann::json> requests_, notices_;
};

// {"ok": true, "result": result}
inline nlohmann::json Ok(nlohmann::json result) { return {{"ok", true}, {"result", result}}; }

}  // namespace kakikomi::hook::testing
