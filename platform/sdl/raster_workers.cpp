/*
 * Runs submitted jobs on a small pool of threads and collects their surfaces until the owner takes
 * them. submit() queues a job and wakes a worker; run() takes the front of now_ before later_,
 * works without the lock and files the result under the job's ticket. mutex_ guards the queues,
 * finished_, the ticket counter and running_.
 */
#include "platform/sdl/raster_workers.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

namespace engine::sdl {

int RasterWorkers::default_threads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may be 0 when unknown: -1 is clamped to 1. Two cores give 1, eight give
  // 3.
  return std::clamp(cores - 1, 1, 3);
}

RasterWorkers::RasterWorkers(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    threads_.emplace_back([this](const StopFlag& stop) { run(stop); });
  }
}

RasterWorkers::~RasterWorkers() {
  {
    // The stop is asked under the lock a worker checks it under, so none
    // misses it between its check and its sleep.
    std::lock_guard lock(mutex_);
    now_.clear();
    later_.clear();
    for (auto& t : threads_) t.request_stop();
  }
  wake_.notify_all();
  threads_.clear();  // joins
}

std::uint64_t RasterWorkers::submit(Work work, Urgency urgency) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = next_ticket_++;
    (urgency == Urgency::Now ? now_ : later_).push_back({ticket, std::move(work)});
  }
  wake_.notify_one();
  return ticket;
}

void RasterWorkers::hurry(std::uint64_t ticket) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(later_.begin(), later_.end(), [&](const Job& j) { return j.ticket == ticket; });
  if (it == later_.end()) return;
  // Joins behind the urgent jobs already queued; its submit() has already sent the wake-up.
  now_.push_back(std::move(*it));
  later_.erase(it);
}

std::vector<RasterWorkers::Finished> RasterWorkers::take_finished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void RasterWorkers::wait_all() {
  std::unique_lock lock(mutex_);
  // Empty queues are not enough: a job being worked on is in neither, only counted in running_.
  all_done_.wait(lock, [&] { return now_.empty() && later_.empty() && running_ == 0; });
}

void RasterWorkers::run(const StopFlag& stop) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop.stop_requested() || !now_.empty() || !later_.empty(); });
      if (stop.stop_requested()) return;
      auto& queue = now_.empty() ? later_ : now_;
      job = std::move(queue.front());
      queue.pop_front();
      ++running_;
    }
    SurfacePtr surface;
    try {
      surface = job.work();
    } catch (const std::exception&) {
      // Out of memory for a huge raster: the sprite counts as failed.
    }
    {
      std::lock_guard lock(mutex_);
      // Stored under the same lock that lowers running_, so once wait_all() returns the result is
      // there to take. A job that threw leaves a null surface.
      finished_.push_back({job.ticket, std::move(surface)});
      --running_;
    }
    all_done_.notify_all();
  }
}

}  // namespace engine::sdl
