#pragma once
// Getting the next scene ready while the one before still shows. Once its
// load is expected (Engine::expect_scene: a "next" tap waits a moment
// before the load), the sprites its data names are looked up and what it
// shows at first is rasterised at the size it will draw it, a little each
// frame, so that its first frame finds its rasters made and costs what any
// frame costs. Only the data is read: nothing of the scene is built before
// its load. Rasters prepared for a scene that never comes are dropped as the
// rasters of a scene left behind are (SpriteCache::scene_began).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/sprite_cache.h"
#include "platform/view/scene_sprites.h"

namespace engine::sdl {

class HeldPoses;
struct View;

class ScenePreparation {
 public:
  // What the scene's data draws, and where (read by expected_scene_sprites).
  void expect(const std::string& name, SceneSprites sprites);
  // The scene came (or another did): its own frames ask for what they draw.
  void drop();
  bool active() const { return !scene_.empty(); }
  const std::string& scene() const { return scene_; }

  // Once a frame before drawing, while the scene before is shown: looks the
  // sprites up and asks for their rasters (behind every urgent one), and has
  // the rasters that arrived coded for copying, within a share of the frame.
  void step(SpriteCache& sprites, HeldPoses& fast, const View& view);
  // Drawings whose rasters are asked for, and how many of them are ready.
  std::size_t wanted() const { return wanted_.size(); }
  std::size_t ready() const { return ready_; }

 private:
  std::string scene_;
  float camera_size_ = 5.0f;
  std::vector<DrawnSprite> wanted_;
  std::vector<SpriteCache::Sprite*> found_;
  std::size_t looked_up_ = 0;  // wanted_[0, looked_up_) are looked up (found_ null: missing)
  std::size_t ready_ = 0;
};

}  // namespace engine::sdl
