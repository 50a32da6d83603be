#include "platform/sdl/scene_preparation.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "platform/sdl/draw_primitives.h"
#include "platform/sdl/held_poses.h"
#include "platform/view/camera.h"

namespace engine::sdl {

namespace {

// A frame of the scene before spends at most about this long getting the
// next one ready: it still shows, and its frames stay short.
constexpr double kPrepareSecondsPerFrame = 0.002;
// Past twice the view a sprite shows only in part: not worth rasterising ahead.
constexpr float kMostViews = 2.0f;

}  // namespace

void ScenePreparation::expect(const std::string& name, SceneSprites sprites) {
  drop();
  scene_ = name;
  wanted_ = std::move(sprites.drawn);
  camera_size_ = sprites.camera_size;
  found_.assign(wanted_.size(), nullptr);
}

void ScenePreparation::drop() {
  scene_.clear();
  wanted_.clear();
  found_.clear();
  looked_up_ = 0;
  ready_ = 0;
  camera_size_ = 5.0f;
}

void ScenePreparation::step(SpriteCache& sprites, HeldPoses& fast, const View& view) {
  if (!active()) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 began = SDL_GetPerformanceCounter();
  auto in_share = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - began) < kPrepareSecondsPerFrame * frequency;
  };
  // Reading an SVG file takes a moment: a few each frame.
  while (looked_up_ < wanted_.size() && in_share()) {
    const DrawnSprite& w = wanted_[looked_up_];
    found_[looked_up_] = sprites.find(w.sprite, {w.kind, w.object, "sprite"});
    ++looked_up_;
  }
  // The next scene's view: its camera, this window.
  const float ref_per_unit = camera_size_ > 0.0f ? kReferenceHeight / (2.0f * camera_size_) : 0.0f;
  const float k = ref_per_unit * view.box.scale();
  const float most_w = kMostViews * view.box.viewport().w, most_h = kMostViews * view.box.viewport().h;
  ready_ = 0;
  for (std::size_t i = 0; i < looked_up_; ++i) {
    SpriteCache::Sprite* sp = found_[i];
    const DrawnSprite& w = wanted_[i];
    if (!sp || !w.sized) continue;
    float fw = 0.0f, fh = 0.0f;
    if (w.ui) {
      fw = std::fabs(w.ui_size.x) * view.box.scale();
      fh = std::fabs(w.ui_size.y) * view.box.scale();
    } else {
      const Vec2 ws = sp->metrics.world_size();
      fw = std::fabs(ws.x * w.scale.x) * k;
      fh = std::fabs(ws.y * w.scale.y) * k;
    }
    if (fw > most_w || fh > most_h || fw < 1.0f || fh < 1.0f) continue;
    // Asked for every frame, so that what it makes stays until the scene comes.
    bool made = false;
    if (w.angle != 0.0f && sprites.bakes_poses() && fast.screen()) {
      // A turned drawing is copied from its baked pose: baked here, a few a frame.
      const SpriteCache::Posed posed = sprites.posed(*sp, Pose{whole_pixels(fw), whole_pixels(fh), -w.angle});
      made = posed.surface && fast.code_ahead(*posed.surface);
    } else if (SDL_Surface* s =
                   sprites.prepare(*sp, fw, whole_pixels(fw), whole_pixels(fh), fast.screen() != nullptr, made)) {
      made = fast.code_ahead(*s);
    }
    if (made) ++ready_;
  }
}

}  // namespace engine::sdl
