#pragma once
// A debug record of what the window shows, for measuring how long a tap waits
// for an answer (bench/tap_wait_bench.sh): with TINYTAXI_FRAME_LOG=FILE set,
// one line per frame of the window, written and flushed as it ends:
//   MS FRAME SCENE SHOWN CHANGED [press NAME]
// MS since the window began to open, the frame's number, its scene, "p" when
// the frame was presented (a scene whose art is still rasterised keeps the
// picture before it up: "-"), "c" when the picture presented differs from the
// one presented before it (what is drawn, where, how, and the camera), and the
// object a press that began in this frame went to.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::sdl {

class FrameWatch {
 public:
  // Null unless TINYTAXI_FRAME_LOG names a file that could be opened.
  static std::unique_ptr<FrameWatch> from_environment();
  ~FrameWatch();

  void frame(Engine& engine, bool presented, double ms);
  // A press came from the window (a click can be down and up within one frame).
  void saw_press() { window_press_ = true; }

 private:
  explicit FrameWatch(std::FILE* file) : file_(file) {}
  std::FILE* file_;
  std::uint64_t shown_hash_ = 0;
  long long frames_ = 0;
  const SceneObject* pressed_ = nullptr;
  bool window_press_ = false;
};

// What the frame list draws now and where the camera looks, as one number.
std::uint64_t picture_hash(Engine& engine);

}  // namespace engine::sdl
