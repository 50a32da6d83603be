// The browser's side of platform/sdl/raster_workers.h, built in place of the
// desktop's: a page without cross-origin isolation has no threads, so the
// jobs run on the main thread when the painter collects them, urgent ones
// first, for a few milliseconds a frame (at least one job), which keeps a
// scene change from freezing the page while its sprites are made.

#include "platform/sdl/raster_workers.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace engine::sdl {
namespace {

// Of a 16.7 ms frame, what the rasterising may take beside the game's own work.
constexpr double kBudgetMs = 6.0;

}  // namespace

int RasterWorkers::default_threads() { return 0; }

RasterWorkers::RasterWorkers(int) {}

RasterWorkers::~RasterWorkers() = default;

std::uint64_t RasterWorkers::submit(Work work, Urgency urgency) {
  const std::uint64_t ticket = next_ticket_++;
  (urgency == Urgency::Now ? now_ : later_).push_back({ticket, std::move(work)});
  return ticket;
}

void RasterWorkers::hurry(std::uint64_t ticket) {
  const auto it = std::find_if(later_.begin(), later_.end(), [&](const Job& j) { return j.ticket == ticket; });
  if (it == later_.end()) return;
  now_.push_back(std::move(*it));
  later_.erase(it);
}

std::vector<RasterWorkers::Finished> RasterWorkers::take_finished() {
  const double start = emscripten_get_now();
  for (int ran = 0; (!now_.empty() || !later_.empty()) && (ran == 0 || emscripten_get_now() - start < kBudgetMs);
       ++ran) {
    auto& queue = now_.empty() ? later_ : now_;
    Job job = std::move(queue.front());
    queue.pop_front();
    SurfacePtr surface;
    ++running_;
    try {
      surface = job.work();
    } catch (const std::exception&) {
      // Out of memory for a huge raster: the sprite counts as failed.
    }
    --running_;
    finished_.push_back({job.ticket, std::move(surface)});
  }
  return std::exchange(finished_, {});
}

void RasterWorkers::wait_all() {
  std::vector<Finished> done;
  while (!now_.empty() || !later_.empty()) {
    for (auto& f : take_finished()) done.push_back(std::move(f));
  }
  finished_ = std::move(done);
}

void RasterWorkers::run(const StopFlag&) {}

}  // namespace engine::sdl
