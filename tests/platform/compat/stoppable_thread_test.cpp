// The worker thread used where std::jthread is missing: destroying it stops
// and joins it, and its stop flag survives the thread object being moved.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/compat/stoppable_thread.h"

namespace taxi_test {
namespace {

TEST(StoppableThread, DestroyingItStopsAndJoinsTheBody) {
  std::atomic<bool> saw_stop{false};
  {
    engine::StoppableThread worker([&](const engine::StopFlag& stop) {
      while (!stop.stop_requested()) std::this_thread::yield();
      saw_stop = true;
    });
  }
  EXPECT_TRUE(saw_stop);  // set by the body before the join returned
}

TEST(StoppableThread, MovedThreadsKeepTheirFlagsAndEachStopsAlone) {
  std::mutex mutex;
  std::condition_variable wake;
  std::atomic<int> finished{0};
  std::vector<engine::StoppableThread> workers;
  for (int i = 0; i < 8; ++i) {  // the vector grows: running threads are moved
    workers.emplace_back([&](const engine::StopFlag& stop) {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return stop.stop_requested(); });
      ++finished;
    });
  }
  {
    std::lock_guard lock(mutex);
    workers[3].request_stop();
  }
  wake.notify_all();
  workers[3].join();
  EXPECT_EQ(finished, 1);
  {
    std::lock_guard lock(mutex);
    for (auto& w : workers) w.request_stop();
  }
  wake.notify_all();
  for (auto& w : workers) {
    if (w.joinable()) w.join();
  }
  EXPECT_EQ(finished, 8);
}

}  // namespace
}  // namespace taxi_test
