#pragma once
// Background jobs (a sprite's rasters): each has a ticket, and urgent ones
// (what is on screen now) run before early ones (what a scene may show
// later). JobQueue is that order alone; a runner runs the queue on worker
// threads (ThreadJobs) or, where there are none (the browser page), on the
// main thread for a few milliseconds each time the finished ones are taken
// (FrameJobs). Which one a platform uses is its back end's choice.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/compat/stoppable_thread.h"

namespace engine {

enum class JobUrgency { Now, Later };

// The urgent-first order: a job asked for now runs before every early one,
// and an early one hurried joins the urgent ones behind those already there.
class JobQueue {
 public:
  using Work = std::function<void()>;
  struct Job {
    std::uint64_t ticket = 0;
    Work work;
  };

  std::uint64_t push(Work work, JobUrgency urgency);
  // A queued early job becomes urgent (nothing when it is not queued as early).
  void hurry(std::uint64_t ticket);
  // The next job to run, taken off the queue; nothing when it is empty.
  std::optional<Job> take_next();
  bool empty() const { return now_.empty() && later_.empty(); }
  void clear();

 private:
  std::deque<Job> now_, later_;
  std::uint64_t next_ticket_ = 1;
};

// Runs jobs off the frame; the main thread takes the tickets of the finished
// ones. A job that throws ends there and counts as finished.
class JobRunner {
 public:
  virtual ~JobRunner() = default;
  // `work` must own what it reads: it may run on another thread.
  virtual std::uint64_t submit(JobQueue::Work work, JobUrgency urgency) = 0;
  virtual void hurry(std::uint64_t ticket) = 0;
  // The jobs finished since the last call, in the order they finished.
  virtual std::vector<std::uint64_t> take_finished() = 0;
  // Until every submitted job has finished (their tickets wait for take_finished).
  virtual void wait_all() = 0;
};

// A few worker threads. Destroying it waits for the jobs running; queued ones are dropped.
class ThreadJobs final : public JobRunner {
 public:
  explicit ThreadJobs(int threads = default_threads());
  ~ThreadJobs() override;
  ThreadJobs(const ThreadJobs&) = delete;
  ThreadJobs& operator=(const ThreadJobs&) = delete;

  std::uint64_t submit(JobQueue::Work work, JobUrgency urgency) override;
  void hurry(std::uint64_t ticket) override;
  std::vector<std::uint64_t> take_finished() override;
  void wait_all() override;

  // One thread fewer than the machine has (the main thread draws), 1 to 3.
  static int default_threads();

 private:
  void run(const StopFlag& stop);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable all_done_;
  JobQueue queue_;
  std::vector<std::uint64_t> finished_;
  int running_ = 0;
  std::vector<StoppableThread> threads_;  // last: stopped and joined first
};

// No threads: the jobs run on the main thread when the finished ones are
// taken, urgent ones first, for `budget` at most (at least one job), which
// keeps a scene change from freezing the page while its sprites are made.
class FrameJobs final : public JobRunner {
 public:
  // Of a 16.7 ms frame, what the jobs may take beside the game's own work.
  static constexpr std::chrono::microseconds kBudget{6000};
  explicit FrameJobs(std::chrono::microseconds budget = kBudget) : budget_(budget) {}

  std::uint64_t submit(JobQueue::Work work, JobUrgency urgency) override;
  void hurry(std::uint64_t ticket) override { queue_.hurry(ticket); }
  std::vector<std::uint64_t> take_finished() override;
  void wait_all() override;

 private:
  std::chrono::microseconds budget_;
  JobQueue queue_;
  std::vector<std::uint64_t> finished_;
};

}  // namespace engine
