/*
 * Carries requests to the browser and picks their answers out of the native messaging stream,
 * while every message without an "id" goes to the dispatcher. Call stamps each request with the
 * next id, writes it and reads until the answer with that id arrives, dispatching notices and
 * dropping stray or malformed answers on the way. ReceiveOne reads only until one notice is
 * dispatched. Both share the stream and NoteClosed, so the close callback runs at most once,
 * whichever of them sees the end.
 */
#include "bridge/native_host_channel.h"

#include "bridge/bridge_log.h"
#include "bridge/message_shapes.h"

namespace kakikomi::bridge {

using nlohmann::json;

NativeHostChannel::NativeHostChannel(int in_fd, int out_fd, int reply_timeout_ms)
    : stream_(in_fd, out_fd, kMaxMessageFromBrowser, kMaxMessageToBrowser),
      reply_timeout_ms_(reply_timeout_ms) {}

void NativeHostChannel::NoteClosed(const std::string& reason) {
  // The flag keeps the log line and the callback to a single run, even when a later Call or
  // ReceiveOne meets the closed stream again.
  if (reported_closed_) return;
  reported_closed_ = true;
  if (!reason.empty()) LogReason(reason);
  if (on_closed_) on_closed_();
}

bool NativeHostChannel::ReceiveOne(int timeout_ms) {
  for (;;) {
    NativeMessaging::ReadResult read = stream_.Read(timeout_ms);
    switch (read.status) {
      case NativeMessaging::ReadStatus::kTimeout:
        return false;
      case NativeMessaging::ReadStatus::kClosed:
        NoteClosed(read.reason);
        return false;
      // A rejected message is logged and skipped; the channel counts as closed only when the
      // stream could not be read on past it.
      case NativeMessaging::ReadStatus::kRejected:
        LogReason(read.reason);
        if (stream_.closed()) {
          NoteClosed("");
          return false;
        }
        continue;
      case NativeMessaging::ReadStatus::kMessage:
        break;
    }
    // Outside Call no request is waiting, so a message with an id here can only answer a Call that
    // already gave up.
    if (read.message.contains("id")) {
      LogReason("ignored an answer nobody is waiting for");
      continue;
    }
    // A message the dispatcher does not take does not end the wait; each further read gets the
    // full timeout again.
    if (dispatcher_.Dispatch(read.message)) return true;
  }
}

bool NativeHostChannel::Notify(const json& message) {
  return !stream_.closed() && stream_.Write(message);
}

BrowserChannel::Reply NativeHostChannel::Call(json request) {
  if (stream_.closed()) return {false, json(), kErrorClosed};
  // Ids start at 1 and only grow, so an answer to an earlier request that timed out can never
  // match a later one.
  const long long id = next_id_++;
  request["id"] = id;
  if (!stream_.Write(request)) {
    if (stream_.closed()) {
      NoteClosed("the browser has gone");
      return {false, json(), kErrorClosed};
    }
    LogReason("a request over the size limit was not sent");
    return {false, json(), "request too large"};
  }
  // Answers come in order, but one that timed out earlier may still arrive
  // first; anything that is not this request's answer is set aside.
  for (;;) {
    NativeMessaging::ReadResult read = stream_.Read(reply_timeout_ms_);
    switch (read.status) {
      case NativeMessaging::ReadStatus::kTimeout:
        return {false, json(), kErrorTimeout};
      case NativeMessaging::ReadStatus::kClosed:
        NoteClosed(read.reason);
        return {false, json(), kErrorClosed};
      case NativeMessaging::ReadStatus::kRejected:
        LogReason(read.reason);
        if (stream_.closed()) {
          NoteClosed("");
          return {false, json(), kErrorClosed};
        }
        continue;
      case NativeMessaging::ReadStatus::kMessage:
        break;
    }
    const json& message = read.message;
    if (!message.contains("id")) {
      dispatcher_.Dispatch(message);
      continue;
    }
    // ReplyProblem has checked the id, "ok" and the result or error, so the typed reads below rely
    // on it.
    if (std::optional<std::string> problem = ReplyProblem(message)) {
      LogReason("ignored an answer: " + *problem);
      continue;
    }
    if (message["id"].get<long long>() != id) {
      LogReason("ignored a late answer");
      continue;
    }
    if (!message["ok"].get<bool>()) return {false, json(), message["error"].get<std::string>()};
    return {true, message["result"], {}};
  }
}

}  // namespace kakikomi::bridge
