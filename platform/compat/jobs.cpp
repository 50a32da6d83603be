/*
 * Orders background jobs and runs them, either on worker threads or on the calling thread. Both
 * runners draw from a JobQueue and collect the tickets of finished jobs until take_finished hands
 * them over. In ThreadJobs one mutex guards the queue, the finished tickets and the running count,
 * while the jobs themselves run outside it. FrameJobs needs no lock and does its work inside
 * take_finished, so its jobs advance only when that or wait_all is called.
 */
#include "platform/compat/jobs.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

namespace engine {

namespace {
// A job that fails ends there and counts as finished; the runner goes on.
void run_job(JobQueue::Job& job) {
  try {
    job.work();
  } catch (const std::exception&) {
  }
}
}  // namespace

std::uint64_t JobQueue::push(Work work, JobUrgency urgency) {
  const std::uint64_t ticket = next_ticket_++;
  (urgency == JobUrgency::Now ? now_ : later_).push_back({ticket, std::move(work)});
  return ticket;
}

void JobQueue::hurry(std::uint64_t ticket) {
  const auto it = std::find_if(later_.begin(), later_.end(), [&](const Job& j) { return j.ticket == ticket; });
  if (it == later_.end()) return;
  now_.push_back(std::move(*it));
  // The iterator is still valid here, as the push went to the other deque.
  later_.erase(it);
}

std::optional<JobQueue::Job> JobQueue::take_next() {
  if (empty()) return std::nullopt;
  auto& queue = now_.empty() ? later_ : now_;
  Job job = std::move(queue.front());
  queue.pop_front();
  return job;
}

void JobQueue::clear() {
  now_.clear();
  later_.clear();
}

int ThreadJobs::default_threads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when unknown, which still gives one worker; 8 cores give 3.
  return std::clamp(cores - 1, 1, 3);
}

ThreadJobs::ThreadJobs(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    threads_.emplace_back([this](const StopFlag& stop) { run(stop); });
  }
}

ThreadJobs::~ThreadJobs() {
  {
    // The stop is asked under the lock a worker checks it under, so none
    // misses it between its check and its sleep.
    std::lock_guard lock(mutex_);
    queue_.clear();
    for (auto& t : threads_) t.request_stop();
  }
  wake_.notify_all();
  // Joined after the lock is released, because a worker finishing its job needs the mutex to
  // record it.
  threads_.clear();  // joins
}

std::uint64_t ThreadJobs::submit(JobQueue::Work work, JobUrgency urgency) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = queue_.push(std::move(work), urgency);
  }
  wake_.notify_one();
  return ticket;
}

void ThreadJobs::hurry(std::uint64_t ticket) {
  std::lock_guard lock(mutex_);
  queue_.hurry(ticket);
}

std::vector<std::uint64_t> ThreadJobs::take_finished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void ThreadJobs::wait_all() {
  std::unique_lock lock(mutex_);
  all_done_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
}

void ThreadJobs::run(const StopFlag& stop) {
  for (;;) {
    JobQueue::Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop.stop_requested() || !queue_.empty(); });
      if (stop.stop_requested()) return;
      job = std::move(*queue_.take_next());
      // Counted under the same lock that took the job, so wait_all can't see an empty queue and no
      // running job in between.
      ++running_;
    }
    run_job(job);
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(job.ticket);
      --running_;
    }
    all_done_.notify_all();
  }
}

std::uint64_t FrameJobs::submit(JobQueue::Work work, JobUrgency urgency) {
  return queue_.push(std::move(work), urgency);
}

std::vector<std::uint64_t> FrameJobs::take_finished() {
  const auto start = std::chrono::steady_clock::now();
  // The budget is checked only between jobs, so a long one can overrun it; the first runs whatever
  // the budget.
  for (int ran = 0; !queue_.empty() && (ran == 0 || std::chrono::steady_clock::now() - start < budget_); ++ran) {
    JobQueue::Job job = std::move(*queue_.take_next());
    run_job(job);
    finished_.push_back(job.ticket);
  }
  return std::exchange(finished_, {});
}

void FrameJobs::wait_all() {
  std::vector<std::uint64_t> done;
  while (!queue_.empty()) {
    // Each call runs at least one job, so the loop advances even with a zero budget.
    for (auto t : take_finished()) done.push_back(t);
  }
  finished_ = std::move(done);
}

}  // namespace engine
