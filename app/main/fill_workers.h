// FillWorkers: one thread per fill, each owning the copy of the engine record
// it was started with, so the dialog never waits for a page and a profile
// change never reaches a fill that has begun.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/cdata.h"

namespace kakikomi::app {

class FillWorkers {
 public:
  using Fill = std::function<void(std::unique_ptr<CData> data)>;

  FillWorkers() = default;
  ~FillWorkers() { JoinAll(); }
  FillWorkers(const FillWorkers&) = delete;
  FillWorkers& operator=(const FillWorkers&) = delete;

  // Runs `fill` with `data` on a new thread at once; triggers are neither
  // queued nor merged.
  void Start(std::unique_ptr<CData> data, Fill fill);
  // Fills not yet finished.
  int Running() const;
  // Waits for every fill; the caller first makes the waiting ones give up.
  void JoinAll();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void ReapFinished();

  mutable std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace kakikomi::app
