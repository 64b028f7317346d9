/*
 * Keeps each fill thread in a list under one mutex, with a shared done flag that the thread sets
 * once its fill returns. Start joins and drops finished threads before adding a new one.
 */
#include "app/main/fill_workers.h"

namespace kakikomi::app {

void FillWorkers::Start(std::unique_ptr<CData> data, Fill fill) {
  std::lock_guard lock(mutex_);
  ReapFinished();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([data = std::move(data), fill = std::move(fill), done]() mutable {
    fill(std::move(data));
    done->store(true);
  });
  workers_.push_back({std::move(thread), std::move(done)});
}

int FillWorkers::Running() const {
  std::lock_guard lock(mutex_);
  int running = 0;
  for (const Worker& worker : workers_) running += worker.done->load() ? 0 : 1;
  return running;
}

void FillWorkers::JoinAll() {
  std::list<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the joins run without the lock, and a Start during them goes into the emptied
    // list.
    workers.swap(workers_);
  }
  for (Worker& worker : workers) worker.thread.join();
}

void FillWorkers::ReapFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kakikomi::app
