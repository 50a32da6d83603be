#pragma once
// The software renderer's fast path. A drawing held at one pose (its size,
// turn, flips, colour) for a few frames gets a raster of exactly that pose,
// baked once and copied unscaled straight onto the window's surface beneath
// SDL's renderer, in drawing order (the renderer's queue is flushed first) and
// within the item's clip. Other renderers get a texture of the drawn size,
// which they turn and tint as fast themselves.
//
// While a new scene waits to be shown, its drawings are only prepared: each
// one's first pose counts as held at once and its raster is asked for, so
// that the scene's first frame shown is copied from rasters like any other.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/sdl/draw_primitives.h"
#include "platform/sdl/sprite_cache.h"

namespace engine {
class Component;
}  // namespace engine

namespace engine::sdl {

class HeldPoses {
 public:
  HeldPoses(SDL_Renderer& renderer, SpriteCache& sprites, ClipRect& clip)
      : renderer_(renderer), sprites_(sprites), clip_(clip) {}

  // At the start of a frame: finds the surface to copy onto, if any.
  void begin_frame();
  // Forgets the drawings not seen in this frame.
  void end_frame();
  // A new scene was loaded: its drawings are new, even where one of them
  // took the place in memory of a drawing of the scene before.
  void scene_began() { held_.clear(); }
  // The window's surface the software renderer draws into; null elsewhere.
  SDL_Surface* screen() const { return screen_; }

  // Draws `who`'s sprite held at one pose by a copy of its baked raster;
  // false when the pose is not held yet or cannot be baked (draw it
  // directly). `item_clip` is set again when baking drew elsewhere.
  bool draw(const View& view, const Component& who, SpriteCache::Sprite& sprite, const Quad& q, const Color& color,
            bool flip_x, const Fill& fill, const std::optional<PixelRect>& item_clip);
  // While on, draw() draws nothing: it asks for the pose's raster (a raster
  // on its way counts as unready) and is false where the drawing will not be
  // copied from one (ask for the sprite's texture then).
  void set_preparing(bool on) { preparing_ = on; }
  // Has SDL run-length code a raster made for the next scene (see
  // ScenePreparation) within this frame's allowance: true once it is coded.
  bool code_ahead(SDL_Surface& surface) { return screen_ && coded(surface); }
  // Copies `src` of the surface onto the screen at `at`, within the current clip.
  void blit(SDL_Surface& surface, SDL_Rect src, SDL_Rect at);

 private:
  SDL_Surface* copy_target();
  bool held(const Component& who, const Pose& pose);
  // Has SDL run-length code a new raster now, while nothing is shown, rather
  // than at its first copy: false when this frame has coded enough.
  bool coded(SDL_Surface& surface);

  SDL_Renderer& renderer_;
  SpriteCache& sprites_;
  ClipRect& clip_;
  struct Held {
    Pose pose;
    int frames = 0;
    std::uint64_t seen = 0;
  };
  std::unordered_map<const Component*, Held> held_;  // each drawing's last pose, to spot steady ones
  std::uint64_t frame_ = 0;
  SDL_Surface* screen_ = nullptr;
  bool preparing_ = false;
  std::uint64_t coding_ = 0;  // performance-counter ticks spent coding rasters in this frame
};

}  // namespace engine::sdl
