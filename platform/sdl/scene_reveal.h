#pragma once
// The reveal of a new scene in the window: its sprites are looked up when it
// loads (a missing one is reported at once); it is first shown when
// everything it draws has been rasterised, or after `reveal_wait` at the
// latest (until then the previous picture stays up, and its frames only ask
// for their rasters: see HeldPoses); after its first frame
// the sprites of its hidden objects are rasterised behind the visible ones,
// so that they are ready when shown.

#include <cstdint>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::sdl {

class SpriteCache;
struct View;

class SceneReveal {
 public:
  explicit SceneReveal(double reveal_wait) : reveal_wait_(reveal_wait) {}

  void scene_loaded(const Engine& engine, SpriteCache& sprites);
  // The scene is not shown yet: its frames need only ask for their rasters.
  bool waiting() const { return scene_began_ != 0; }
  // Whether this frame's picture may be shown (decided once a frame, when
  // first asked): everything it draws is ready, or it waited long enough.
  bool may_show(SpriteCache& sprites);
  // After a frame is drawn: starts rasterising ahead once the scene's
  // canvases are laid out, and says whether the picture may be shown.
  bool frame_drawn(const Engine& engine, SpriteCache& sprites, const View& view, bool has_camera);

 private:
  // Starts rasterising what the scene's objects, shown or not, will draw.
  void prefetch(const Engine& engine, SpriteCache& sprites, const View& view);

  double reveal_wait_;
  std::uint64_t scene_began_ = 0;  // performance counter at the last scene load, 0: shown
  bool prefetch_due_ = false;
  bool decided_ = false;  // may_show was asked in this frame
  bool show_ = true;      // and its answer
};

}  // namespace engine::sdl
