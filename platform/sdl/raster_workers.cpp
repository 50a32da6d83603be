/*
 * Pairs each job given to the runner with a slot for its surface, keyed by ticket, and hands the
 * surfaces over once the runner reports them finished.
 */
#include "platform/sdl/raster_workers.h"

#include <exception>
#include <utility>

namespace engine::sdl {

std::uint64_t RasterWorkers::submit(Work work, Urgency urgency) {
  // Shared by the job and results_, so the job can write its slot without touching the map from
  // another thread.
  auto result = std::make_shared<SurfacePtr>();
  const std::uint64_t ticket = runner_->submit(
      [work = std::move(work), result] {
        try {
          *result = work();
        } catch (const std::exception&) {
          // Out of memory for a huge raster: the sprite counts as failed.
        }
      },
      urgency);
  results_.emplace(ticket, std::move(result));
  return ticket;
}

std::vector<RasterWorkers::Finished> RasterWorkers::take_finished() {
  std::vector<Finished> out;
  for (const std::uint64_t ticket : runner_->take_finished()) {
    const auto it = results_.find(ticket);
    if (it == results_.end()) continue;
    out.push_back({ticket, std::move(*it->second)});
    results_.erase(it);
  }
  return out;
}

}  // namespace engine::sdl
