// The relay host's pieces over real pipes and sockets: frames cut from a
// stream however it is chunked, the private socket and who may use it, and
// the relay moving frames unchanged, sleeping while nobody listens and
// connecting when the socket appears.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/bridge_shared.h"
#include "bridge/frame_reader.h"
#include "bridge/frame_relay.h"
#include "bridge/native_messaging.h"
#include "bridge/relay_socket.h"

namespace kakikomi::bridge {
namespace {

namespace fs = std::filesystem;

std::string Length(uint32_t length) { return std::string(reinterpret_cast<char*>(&length), 4); }

TEST(FrameReaderTest, FramesComeOutWholeHoweverTheBytesArrive) {
  const std::string stream =
      FrameMessage(R"({"a":1})") + FrameMessage("") + FrameMessage(R"({"t":"応募"})");
  for (size_t chunk : {1u, 3u, 4u, 5u, 7u, 1000u}) {
    SCOPED_TRACE(chunk);
    FrameReader reader(1024);
    std::vector<std::string> bodies;
    std::string body;
    for (size_t at = 0; at < stream.size(); at += chunk) {
      reader.Append(stream.data() + at, std::min(chunk, stream.size() - at));
      while (reader.Next(&body) == FrameReader::Status::kFrame) bodies.push_back(body);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"a":1})", "", R"({"t":"応募"})"}));
  }
}

TEST(FrameReaderTest, ALengthOverTheLimitBreaksTheStreamForGood) {
  FrameReader reader(16);
  const std::string bytes = FrameMessage("0123456789abcdef") + Length(17) + FrameMessage("x");
  reader.Append(bytes.data(), bytes.size());
  std::string body;
  EXPECT_EQ(reader.Next(&body), FrameReader::Status::kFrame);  // exactly the limit
  EXPECT_EQ(reader.Next(&body), FrameReader::Status::kBroken);
  EXPECT_EQ(reader.refused_length(), 17u);
  reader.Append(bytes.data(), bytes.size());
  EXPECT_EQ(reader.Next(&body), FrameReader::Status::kBroken);
}

// A private runtime folder for each test.
class RuntimeFolder : public ::testing::Test {
 protected:
  RuntimeFolder() {
    signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/hakobune-relay-XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ + "/" + kRelaySocketName;
  }
  ~RuntimeFolder() override { fs::remove_all(folder_); }

  std::string folder_, path_;
};

TEST_F(RuntimeFolder, TheSocketIsPrivateAndAppearsReadyToAccept) {
  std::string reason;
  const int server = ListenRelaySocket(path_, &reason);
  ASSERT_GE(server, 0) << reason;
  struct stat info;
  ASSERT_EQ(lstat(path_.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);  // no temporary left

  const int client = ConnectRelaySocket(path_);
  EXPECT_GE(client, 0);
  close(client);

  // A second program does not take the live socket over.
  EXPECT_EQ(ListenRelaySocket(path_, &reason), -1);
  EXPECT_NE(reason.find("another program"), std::string::npos) << reason;
  close(server);
}

TEST_F(RuntimeFolder, ASocketLeftByAProgramThatHasGoneIsReplaced) {
  std::string reason;
  close(ListenRelaySocket(path_, &reason));  // listened, then ended without cleaning up
  ASSERT_TRUE(fs::exists(path_));
  EXPECT_EQ(ConnectRelaySocket(path_), -1);
  const int server = ListenRelaySocket(path_, &reason);
  EXPECT_GE(server, 0) << reason;
  close(server);
}

TEST_F(RuntimeFolder, NothingButASocketIsEverReplaced) {
  { std::ofstream(path_) << "a user's file"; }
  std::string reason;
  EXPECT_EQ(ListenRelaySocket(path_, &reason), -1);
  EXPECT_EQ(fs::file_size(path_), 13u);
}

TEST(RelaySocketPathTest, OnlyAnAbsoluteRuntimeFolderThatFitsAnAddress) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string kept = saved ? saved : "";
  struct Case {
    const char* folder;  // nullptr: unset
    std::string path;
  } cases[] = {
      {"/run/user/1000", "/run/user/1000/hakobune-bridge.sock"},
      {"/run/user/1000/", "/run/user/1000/hakobune-bridge.sock"},
      {nullptr, ""},
      {"", ""},
      {"run/user/1000", ""},
  };
  for (const Case& c : cases) {
    if (c.folder)
      setenv("XDG_RUNTIME_DIR", c.folder, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RelaySocketPath(), c.path) << (c.folder ? c.folder : "(unset)");
  }
  setenv("XDG_RUNTIME_DIR", ("/" + std::string(120, 'r')).c_str(), 1);
  EXPECT_EQ(RelaySocketPath(), "");  // longer than a socket address holds
  if (saved)
    setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

// Runs `body` in a child process as another user; its exit status is the
// result.
int AsAnotherUser(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(RuntimeFolder, NeitherSideTalksToAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Even with the file's permissions opened by hand, the peer check holds.
  chmod(folder_.c_str(), 0777);
  std::string reason;
  const int server = ListenRelaySocket(path_, &reason);
  ASSERT_GE(server, 0) << reason;
  chmod(path_.c_str(), 0666);
  const int connected = AsAnotherUser([&] {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path_.c_str());
    return connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : 1;
  });
  ASSERT_EQ(connected, 0);
  pollfd ready{server, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 5000), 1);
  const int accepted = accept(server, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  EXPECT_FALSE(PeerIsSameUser(accepted));
  close(accepted);
  close(server);
  fs::remove(path_);

  // The relay does not connect to a socket another user listens on.
  int ready_pipe[2];
  ASSERT_EQ(pipe(ready_pipe), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    std::string why;
    const int theirs = ListenRelaySocket(path_, &why);
    chmod(path_.c_str(), 0666);
    [[maybe_unused]] ssize_t put = write(ready_pipe[1], theirs >= 0 ? "y" : "n", 1);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready_pipe[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  EXPECT_EQ(ConnectRelaySocket(path_), -1);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready_pipe[0]);
  close(ready_pipe[1]);
}

// The relay on a thread: the browser's ends are pipes, the main program is
// a listening socket the test accepts on.
class RelayTest : public RuntimeFolder {
 protected:
  RelayTest() {
    EXPECT_EQ(pipe(to_relay_), 0);
    EXPECT_EQ(pipe(from_relay_), 0);
  }
  ~RelayTest() override {
    CloseBrowser();
    if (thread_.joinable()) thread_.join();
    for (int fd : {to_relay_[0], from_relay_[0], from_relay_[1], program_, listening_})
      if (fd >= 0) close(fd);
  }
  void StartRelay() {
    thread_ = std::thread([this] {
      FrameRelay relay(to_relay_[0], from_relay_[1], path_);
      relay.Run();
      ended_ = true;
    });
  }
  void Listen() {
    std::string reason;
    listening_ = ListenRelaySocket(path_, &reason);
    ASSERT_GE(listening_, 0) << reason;
  }
  // Accepts the relay's connection; false when none comes within the time.
  bool AcceptRelay(int ms = 5000) {
    pollfd ready{listening_, POLLIN, 0};
    if (poll(&ready, 1, ms) != 1) return false;
    program_ = accept(listening_, nullptr, nullptr);
    return program_ >= 0;
  }
  void FromBrowser(const std::string& bytes) { ASSERT_TRUE(WriteAll(to_relay_[1], bytes, 1000)); }
  // The next frame the relay writes to `fd`, or "(none)".
  static std::string NextFrame(int fd, int ms = 5000) {
    NativeMessaging reader(fd, -1, kMaxMessageFromBrowser, 0);
    NativeMessaging::ReadResult read = reader.Read(ms);
    return read.status == NativeMessaging::ReadStatus::kMessage ? read.message.dump() : "(none)";
  }
  void CloseBrowser() {
    if (to_relay_[1] >= 0) close(to_relay_[1]);
    to_relay_[1] = -1;
  }

  int to_relay_[2] = {-1, -1};
  int from_relay_[2] = {-1, -1};
  int listening_ = -1, program_ = -1;
  std::thread thread_;
  std::atomic<bool> ended_ = false;
};

TEST_F(RelayTest, FramesPassUnchangedBothWays) {
  Listen();
  StartRelay();
  ASSERT_TRUE(AcceptRelay());
  FromBrowser(FrameMessage(R"({"type":"loaded","tab":4})"));
  EXPECT_EQ(NextFrame(program_), R"({"tab":4,"type":"loaded"})");
  ASSERT_TRUE(WriteAll(program_, FrameMessage(R"({"id":1,"op":"activeTab"})"), 1000));
  EXPECT_EQ(NextFrame(from_relay_[0]), R"({"id":1,"op":"activeTab"})");

  // A request the browser would refuse (over 1 MB) is dropped, and the
  // relay goes on.
  const std::string big = R"({"id":2,"v":")" + std::string(kMaxMessageToBrowser, 'x') + R"("})";
  ASSERT_TRUE(WriteAll(program_, FrameMessage(big) + FrameMessage(R"({"id":3})"), 5000));
  EXPECT_EQ(NextFrame(from_relay_[0]), R"({"id":3})");

  CloseBrowser();
  thread_.join();
  EXPECT_TRUE(ended_);
  char byte;
  EXPECT_EQ(read(program_, &byte, 1), 0);  // the program sees the browser go
}

TEST_F(RelayTest, WithoutTheProgramItWaitsAndConnectsWhenTheSocketAppears) {
  StartRelay();
  // Reports while nobody listens go nowhere and end nothing.
  FromBrowser(FrameMessage(R"({"type":"loaded","tab":1})"));
  Listen();
  ASSERT_TRUE(AcceptRelay()) << "the relay did not notice the socket";
  FromBrowser(FrameMessage(R"({"type":"loaded","tab":2})"));
  // The first report goes through only if the relay read it after the
  // socket appeared.
  std::string frame = NextFrame(program_);
  if (frame == R"({"tab":1,"type":"loaded"})") frame = NextFrame(program_);
  EXPECT_EQ(frame, R"({"tab":2,"type":"loaded"})");

  // The program goes and comes back: the relay follows.
  close(program_);
  program_ = -1;
  close(listening_);
  listening_ = -1;
  fs::remove(path_);
  Listen();
  ASSERT_TRUE(AcceptRelay());
  FromBrowser(FrameMessage(R"({"type":"loaded","tab":3})"));
  EXPECT_EQ(NextFrame(program_), R"({"tab":3,"type":"loaded"})");
  EXPECT_FALSE(ended_);
}

TEST_F(RelayTest, ABrokenStreamFromTheBrowserEndsTheRelay) {
  Listen();
  StartRelay();
  ASSERT_TRUE(AcceptRelay());
  FromBrowser(Length(0x7fffffff));
  thread_.join();
  EXPECT_TRUE(ended_);
}

}  // namespace
}  // namespace kakikomi::bridge
