// Bytes from the browser as the quick-input host reads them: native
// messaging frames on its stdin, the start message, then the answers to the
// engine's requests while it fills the tab with the example profile. Every
// message read is also handed to each message shape's parser. The relay
// host's frame reader gets the same bytes in pieces of every size and must
// cut them into the same frames as when they arrive at once.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/frame_reader.h"
#include "bridge/live_document.h"
#include "bridge/message_shapes.h"
#include "bridge/native_host_channel.h"
#include "bridge/native_messaging.h"
#include "fuzz/fuzz_support.h"

using namespace kakikomi;

namespace {

// A stdin holding exactly the input: reads never wait, and its end is the
// browser going away.
int InputDescriptor(std::string_view bytes) {
  const int fd = ::memfd_create("browser", 0);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

void ParseEveryShape(const nlohmann::json& message) {
  std::string reason;
  bridge::ReplyProblem(message);
  bridge::ParseStart(message, &reason);
  bridge::ParseSnapshot(message, &reason);
  if (auto result = message.find("result"); result != message.end()) {
    bridge::ParseTab(*result, &reason);
    bridge::ParseReadyState(*result, &reason);
    bridge::ParseSnapshot(*result, &reason);
  }
}

// The relay's frames and its final state for `bytes` arriving in pieces of
// `piece` bytes (0: all at once).
std::vector<std::string> RelayFrames(std::string_view bytes, size_t piece) {
  bridge::FrameReader reader(bridge::kMaxMessageFromBrowser);
  std::vector<std::string> frames;
  const size_t step = piece == 0 ? std::max<size_t>(bytes.size(), 1) : piece;
  std::string body;
  for (size_t at = 0; at < bytes.size(); at += step) {
    const size_t n = std::min(step, bytes.size() - at);
    reader.Append(bytes.data() + at, n);
    bridge::FrameReader::Status status;
    while ((status = reader.Next(&body)) == bridge::FrameReader::Status::kFrame)
      frames.push_back(body);
    if (status == bridge::FrameReader::Status::kBroken) {
      frames.push_back("<broken>");
      break;
    }
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  {
    const std::string_view bytes = fuzzing::Bytes(data, size);
    const std::vector<std::string> whole = RelayFrames(bytes, 0);
    const size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
    if (RelayFrames(bytes, piece) != whole) std::abort();
  }
  const int in = InputDescriptor(fuzzing::Bytes(data, size));
  const int out = ::open("/dev/null", O_WRONLY);

  {
    bridge::NativeMessaging stream(in, out, bridge::kMaxMessageFromBrowser,
                                   bridge::kMaxMessageToBrowser);
    for (;;) {
      bridge::NativeMessaging::ReadResult read = stream.Read(1000);
      if (read.status == bridge::NativeMessaging::ReadStatus::kMessage)
        ParseEveryShape(read.message);
      else if (read.status != bridge::NativeMessaging::ReadStatus::kRejected || stream.closed())
        break;
    }
  }

  ::lseek(in, 0, SEEK_SET);
  {
    bridge::NativeHostChannel channel(in, out, 1000);
    std::optional<bridge::StartMessage> start;
    channel.dispatcher().On("start", [&](const nlohmann::json& message) {
      std::string reason;
      if (!start) start = bridge::ParseStart(message, &reason);
    });
    while (!start && channel.ReceiveOne(1000)) {
    }
    if (start) {
      bridge::LiveDocumentView view(&channel);
      auto fill = std::make_unique<CData>(*fixture.filled);
      CFormInputEng::Main(&view, fill.get());
    }
  }
  ::close(in);
  ::close(out);
  return 0;
}
