#pragma once
// The reveal of a new scene in the window: its sprites are looked up when it
// loads (a missing one is reported at once); it is first shown when
// everything it draws has been rasterised, or after `reveal_wait` at the
// latest (until then the previous picture stays up, and its frames only ask
// for their rasters: see HeldPoses); after its first frame
// the sprites of its hidden objects are rasterised behind the visible ones,
// so that they are ready when shown. The rule of when is the engine's
// (platform/render/reveal_rule.h); this keeps the sprites and the clock.

#include "platform/render/reveal_rule.h"

namespace engine {
class Engine;
}  // namespace engine

namespace engine::sdl {

class SpriteCache;
struct View;

class SceneReveal {
 public:
  explicit SceneReveal(double reveal_wait) : rule_(reveal_wait) {}

  void scene_loaded(const Engine& engine, SpriteCache& sprites);
  // The scene is not shown yet: its frames need only ask for their rasters.
  bool waiting() const { return rule_.waiting(); }
  // Whether this frame's picture may be shown (decided once a frame, when
  // first asked): everything it draws is ready, or it waited long enough.
  bool may_show(SpriteCache& sprites);
  // After a frame is drawn: starts rasterising ahead once the scene's
  // canvases are laid out, and says whether the picture may be shown.
  bool frame_drawn(const Engine& engine, SpriteCache& sprites, const View& view, bool has_camera);

 private:
  // Starts rasterising what the scene's objects, shown or not, will draw.
  void prefetch(const Engine& engine, SpriteCache& sprites, const View& view);

  RevealRule rule_;
  bool prefetch_due_ = false;
};

}  // namespace engine::sdl
