#pragma once
// Rasterising off the main thread. A new scene's full-screen SVG art takes
// tens of milliseconds a sprite to rasterise: done in the frame, a scene
// change stalls. A few worker threads run the rasterising (SDL2_image and
// surface work, which touch no renderer); the main thread takes the
// finished surfaces each frame and makes textures of them. Urgent jobs
// (what is on screen now) run before early ones (what the scene may show
// later).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/compat/stoppable_thread.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

class RasterWorkers {
 public:
  enum class Urgency { Now, Later };
  using Work = std::function<SurfacePtr()>;
  struct Finished {
    std::uint64_t ticket = 0;
    SurfacePtr surface;  // null when the raster could not be made
  };

  explicit RasterWorkers(int threads = default_threads());
  // Waits for the jobs running; queued ones are dropped.
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // `work` must own what it reads: it runs on another thread.
  std::uint64_t submit(Work work, Urgency urgency);
  // A queued early job becomes urgent (nothing when it already runs or ran).
  void hurry(std::uint64_t ticket);
  // The jobs finished since the last call, in the order they finished.
  std::vector<Finished> take_finished();
  // Waits until every submitted job has finished.
  void wait_all();

  // One thread fewer than the machine has (the main thread draws), 1 to 3.
  static int default_threads();

 private:
  struct Job {
    std::uint64_t ticket = 0;
    Work work;
  };
  void run(const StopFlag& stop);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable all_done_;
  std::deque<Job> now_, later_;
  std::vector<Finished> finished_;
  std::uint64_t next_ticket_ = 1;
  int running_ = 0;
  std::vector<StoppableThread> threads_;  // last: stopped and joined first
};

}  // namespace engine::sdl
