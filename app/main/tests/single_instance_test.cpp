/*
 * Tests the per-user instance lock and waiting for another process to end. Acquire gives out one
 * holder at a time, and releasing that holder lets the next Acquire succeed. WaitForProcessEnd
 * gives up after its time limit while the process lives, and returns true once the process is
 * gone, whether or not it has been reaped.
 */
#include "app/main/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace kakikomi::app {
namespace {

TEST(SingleInstanceTest, OneHolderAtATime) {
  auto first = SingleInstance::Acquire();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SingleInstance::LockPath(),
            std::string(getenv("XDG_RUNTIME_DIR")) + "/Kazaguruma.HOSHIZORA");
  EXPECT_TRUE(std::filesystem::exists(SingleInstance::LockPath()));
  // While the first holder lives, a second Acquire returns null instead of blocking.
  EXPECT_EQ(SingleInstance::Acquire(), nullptr);
  first.reset();
  EXPECT_NE(SingleInstance::Acquire(), nullptr);
}

TEST(SingleInstanceTest, WaitEndsWithTheProcessOrGivesUp) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Lives until the test closes the pipe.
    close(pipe_fds[1]);
    char byte;
    while (read(pipe_fds[0], &byte, 1) > 0) {
    }
    _exit(0);
  }
  close(pipe_fds[0]);
  // The child is still blocked in read, so a 50 ms wait runs out and returns false.
  EXPECT_FALSE(WaitForProcessEnd(child, 50));
  // Closing the last write end gives the child end of file, and the child then exits.
  close(pipe_fds[1]);
  EXPECT_TRUE(WaitForProcessEnd(child, 10'000));
  waitpid(child, nullptr, 0);
  // Gone and reaped: there is nothing to wait for.
  EXPECT_TRUE(WaitForProcessEnd(child, 10'000));
}

}  // namespace
}  // namespace kakikomi::app
