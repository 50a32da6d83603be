/*
 * Walks a scene's objects twice: at load, to look up the sprites its components name, and after
 * the first frame drawn with a camera, to rasterise world sprites ahead. In between, the rule
 * decides from the count of unready sprites and the clock whether the picture may show. Loading
 * comes first, since it hands the rule its start time and arms the single prefetch that a later
 * drawn frame runs.
 */
#include "platform/sdl/scene_reveal.h"

#include <cmath>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/render/sprite_mask.h"
#include "platform/sdl/draw_primitives.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/view/sprite_renderer.h"

namespace engine::sdl {

namespace {
// Only differences between two readings mean anything, so the rule's times must all come from
// here.
double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

void SceneReveal::scene_loaded(const Engine& engine, SpriteCache& sprites) {
  for (const auto& o : engine.objects()) {
    for (const auto& comp : o->components()) {
      const Component* c = comp.get();
      // The sprite found is not kept: prefetch looks it up again by name. An empty name matches no
      // branch.
      if (const auto* r = dynamic_cast<const SpriteRenderer*>(c); r && !r->sprite.empty()) {
        sprites.find(r->sprite, {"SpriteRenderer", o->name(), "sprite"});
      } else if (const auto* im = dynamic_cast<const UiImage*>(c); im && !im->sprite.empty()) {
        sprites.find(im->sprite, {"UiImage", o->name(), "sprite"});
      } else if (const auto* b = dynamic_cast<const UiButton*>(c); b && !b->sprite.empty()) {
        sprites.find(b->sprite, {"UiButton", o->name(), "sprite"});
      } else if (const auto* e = dynamic_cast<const ParticleEmitter*>(c); e && !e->sprite.empty()) {
        sprites.find(e->sprite, {"ParticleEmitter", o->name(), "sprite"});
      } else if (const auto* m = dynamic_cast<const SpriteMask*>(c); m && !m->sprite.empty()) {
        sprites.find(m->sprite, {"SpriteMask", o->name(), "sprite"});
      }
    }
  }
  sprites.scene_began();
  // Rasters made when asked for are there for the scene's first frame.
  rule_.scene_loaded(sprites.in_background(), seconds_now());
  // Sizes are known once the scene's canvases are laid out: after its first frame.
  prefetch_due_ = true;
}

bool SceneReveal::may_show(SpriteCache& sprites) { return rule_.may_show(sprites.unready(), seconds_now()); }

bool SceneReveal::frame_drawn(const Engine& engine, SpriteCache& sprites, const View& view, bool has_camera) {
  // Without a camera the prefetch stays due and is tried again after the next frame.
  if (prefetch_due_ && has_camera) {
    prefetch(engine, sprites, view);
    prefetch_due_ = false;
  }
  // Asked before next_frame moves the rule on, so the answer belongs to the frame just drawn.
  const bool show = may_show(sprites);
  rule_.next_frame();
  return show;
}

void SceneReveal::prefetch(const Engine& engine, SpriteCache& sprites, const View& view) {
  const float k = view.drawable_per_unit();
  // Past twice the view a sprite shows only in part, or is not placed yet
  // (under a canvas never laid out): not worth rasterising ahead.
  const float most_w = 2.0f * view.box.viewport().w, most_h = 2.0f * view.box.viewport().h;
  for (const auto& o : engine.objects()) {
    for (const auto& comp : o->components()) {
      const auto* r = dynamic_cast<const SpriteRenderer*>(comp.get());
      if (!r || r->sprite.empty()) continue;
      auto* sp = sprites.find(r->sprite, {"SpriteRenderer", o->name(), "sprite"});
      if (!sp) continue;
      const Vec2 ws = sp->metrics.world_size();
      const Vec3 scale = o->world_scale();
      // A mirrored object has a negative scale: 2 units at scale -1.5 and 100 pixels per unit give
      // 300, not -300.
      const float w = std::fabs(ws.x * scale.x) * k, h = std::fabs(ws.y * scale.y) * k;
      if (w <= most_w && h <= most_h) sprites.prefetch(*sp, w);
    }
  }
}

}  // namespace engine::sdl
