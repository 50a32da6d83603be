#pragma once
// A thread that is asked to stop and joined when it is destroyed. The
// browser toolchain's library has no std::jthread or std::stop_token, so the
// worker pools use this one on every platform.
//
// The flag wakes no one: a worker that sleeps on a condition variable must
// check stop_requested() in its wait predicate, and whoever requests the stop
// must do so holding that condition variable's mutex, then notify it.

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace engine {

class StopFlag {
 public:
  bool stop_requested() const { return stop_.load(std::memory_order_acquire); }

 private:
  friend class StoppableThread;
  std::atomic<bool> stop_{false};
};

class StoppableThread {
 public:
  // `body` is called on the new thread with the thread's StopFlag.
  template <class Body>
  explicit StoppableThread(Body body)
      : flag_(std::make_unique<StopFlag>()),
        thread_([flag = flag_.get(), body = std::move(body)]() mutable { body(*flag); }) {}

  StoppableThread(StoppableThread&&) noexcept = default;
  StoppableThread& operator=(StoppableThread&& o) noexcept {
    if (this != &o) {
      stop_and_join();
      flag_ = std::move(o.flag_);
      thread_ = std::move(o.thread_);
    }
    return *this;
  }
  StoppableThread(const StoppableThread&) = delete;
  StoppableThread& operator=(const StoppableThread&) = delete;
  ~StoppableThread() { stop_and_join(); }

  void request_stop() {
    if (flag_) flag_->stop_.store(true, std::memory_order_release);
  }
  bool joinable() const { return thread_.joinable(); }
  void join() { thread_.join(); }

 private:
  void stop_and_join() {
    request_stop();
    if (thread_.joinable()) thread_.join();
  }
  // On the heap so the running thread's reference survives a move.
  std::unique_ptr<StopFlag> flag_;
  std::thread thread_;
};

}  // namespace engine
