#include "app/main/fill_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace kakikomi::app {
namespace {

// A fill that waits for the test's go, then reports the name it filled.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  std::vector<std::string> filled;
  int started = 0;

  FillWorkers::Fill Fill() {
    return [this](std::unique_ptr<CData> data) {
      std::unique_lock lock(mutex);
      ++started;
      changed.notify_all();
      changed.wait(lock, [this] { return open; });
      filled.push_back(data->NameKanji);
    };
  }
  void WaitStarted(int count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started >= count; });
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

TEST(FillWorkersTest, FillsRunSideBySideEachWithItsOwnRecord) {
  CData record;
  record.NameKanji = "A";
  Gate gate;
  FillWorkers workers;
  workers.Start(std::make_unique<CData>(record), gate.Fill());
  record.NameKanji = "B";  // the user picks another profile meanwhile
  workers.Start(std::make_unique<CData>(record), gate.Fill());
  gate.WaitStarted(2);  // the second began while the first still waits
  EXPECT_EQ(workers.Running(), 2);
  gate.Open();
  workers.JoinAll();
  EXPECT_EQ(workers.Running(), 0);
  std::sort(gate.filled.begin(), gate.filled.end());
  EXPECT_EQ(gate.filled, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace kakikomi::app
