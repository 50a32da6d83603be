#pragma once
// Rasterising off the main thread. A new scene's full-screen SVG art takes
// tens of milliseconds a sprite to rasterise: done in the frame, a scene
// change stalls. The platform's job runner (platform/compat/jobs.h: a few
// worker threads on the desktop, the main thread between frames in the page)
// runs the rasterising (SDL2_image and surface work, which touch no
// renderer); the main thread takes the finished surfaces each frame and makes
// textures of them. Urgent jobs (what is on screen now) run before early ones
// (what the scene may show later).

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/compat/jobs.h"
#include "platform/sdl/platform_pieces.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

class RasterWorkers {
 public:
  using Urgency = JobUrgency;
  using Work = std::function<SurfacePtr()>;
  struct Finished {
    std::uint64_t ticket = 0;
    SurfacePtr surface;  // null when the raster could not be made
  };

  // On the platform's runner (its back end's choice).
  RasterWorkers() : RasterWorkers(platform_job_runner()) {}
  // On this many worker threads.
  explicit RasterWorkers(int threads) : RasterWorkers(std::make_unique<ThreadJobs>(threads)) {}
  explicit RasterWorkers(std::unique_ptr<JobRunner> runner) : runner_(std::move(runner)) {}
  // Waits for the jobs running; queued ones are dropped.
  ~RasterWorkers() = default;
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // `work` must own what it reads: it may run on another thread.
  std::uint64_t submit(Work work, Urgency urgency);
  // A queued early job becomes urgent (nothing when it already runs or ran).
  void hurry(std::uint64_t ticket) { runner_->hurry(ticket); }
  // The jobs finished since the last call, in the order they finished.
  std::vector<Finished> take_finished();
  // Waits until every submitted job has finished.
  void wait_all() { runner_->wait_all(); }

  static int default_threads() { return ThreadJobs::default_threads(); }

 private:
  // Where a job leaves its raster; read once the runner says it finished.
  std::unordered_map<std::uint64_t, std::shared_ptr<SurfacePtr>> results_;
  std::unique_ptr<JobRunner> runner_;  // last: stopped and joined first
};

}  // namespace engine::sdl
