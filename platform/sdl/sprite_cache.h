#pragma once
// Sprite textures for one renderer. SVG sprites are rasterised by SDL2_image
// at a few size steps (quarter octaves) near the size they are drawn at, so a
// pulsing sprite reuses its steps instead of rasterising every frame; PNG
// sprites are loaded once. A sprite held at one size gets a raster of exactly
// that size, and on the software renderer one of its whole pose. Steps and
// rasters not used lately are dropped when the cache holds more than its
// byte budget.
//
// In the window the rasterising runs on worker threads: a raster asked for
// arrives a few frames later, and until then the nearest step already made
// stands in (or nothing, for a sprite not yet rasterised at all). Elsewhere
// (pictures, tests) every raster is made when it is asked for.

#include <compare>
#include <deque>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/raster_workers.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_source.h"

namespace engine {
class Log;
class SpriteAssets;
}  // namespace engine

namespace engine::sdl {

// How a sprite is drawn at a steady size: its pixel size, its turn (SDL's
// clockwise degrees), its flips and its colour and alpha modulation.
struct Pose {
  int w = 0, h = 0;
  float angle = 0.0f;
  bool flip_x = false, flip_y = false;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  auto operator<=>(const Pose&) const = default;
  bool plain() const { return angle == 0.0f && !flip_x && !flip_y && (r & g & b & a) == 255; }
};

class SpriteCache {
 public:
  struct Sprite {
    SpriteMetrics metrics;
    Vec2 natural_size;  // of the image as loaded (0 until loaded)
    bool is_svg = false;
    std::filesystem::path file;
    std::shared_ptr<const std::string> svg_text;  // kept to rasterise further steps (shared with workers)
    struct Step {
      TexturePtr texture;
      SurfacePtr surface;     // poses on the software renderer
      std::size_t bytes = 0;  // of both
      std::uint64_t last_used = 0;
      std::uint64_t ticket = 0;  // of the raster being made
      bool want_texture = false, want_surface = false;
      bool failed = false;  // the raster could not be made
    };
    std::map<int, Step> steps;  // by step; PNG sprites have step 0 only
    std::map<Pose, Step> exact;  // rasters of exact sizes (plain poses) and baked poses
  };
  // A raster of a pose: the sprite's w x h rectangle sits in its middle,
  // turned; `pad_x`, `pad_y` is the room left around it for the turn. Its
  // blend mode is set; it has no colour or alpha modulation.
  struct Posed {
    SDL_Surface* surface = nullptr;
    int pad_x = 0, pad_y = 0;
    bool coming = false;  // no surface yet, but one is on its way
  };

  // Sizes and pivots come from `assets` (the sprite manifest) where it knows
  // the sprite, else from the image.
  // `in_background`: rasterise on worker threads.
  SpriteCache(SDL_Renderer& renderer, std::filesystem::path sprites_dir, Log& log, const SpriteAssets* assets,
              std::size_t byte_budget = 96u << 20, bool in_background = false);

  // Who asks for a sprite, for the message when it is missing.
  struct Who {
    std::string_view kind, object, field;
  };
  // The sprite, loaded on first use; null when it cannot be loaded (logged
  // once per name, naming the component, its object and the field).
  Sprite* find(const std::string& name, const Who& who);
  // A texture for drawing `sprite` about `drawn_width` drawable pixels wide;
  // null when it cannot be rasterised, or while its first raster is being
  // made (draw nothing then rather than a placeholder).
  SDL_Texture* texture(Sprite& sprite, float drawn_width);
  // Starts the raster `texture` would want, behind every urgent one.
  void prefetch(Sprite& sprite, float drawn_width);

  // For a scene that is about to come (ScenePreparation): what its first
  // frame will draw `sprite` from at `width` x `height` pixels (`drawn_width`
  // unrounded), asked for behind every urgent raster: the raster of that
  // plain pose where poses are copied (`copies`: the window's surface is the
  // target), a texture of that size on other renderers, else the step's
  // texture. Returns the pose's raster once made; `made` says whether what
  // is asked for is there.
  SDL_Surface* prepare(Sprite& sprite, float drawn_width, int width, int height, bool copies, bool& made);
  // Rasters a drawing asked for that were not made yet (each time it asked).
  std::size_t misses() const { return misses_; }

  // A texture of exactly `width` x `height` pixels, for a sprite drawn at a
  // steady size; null when the sprite cannot be rasterised.
  SDL_Texture* exact_texture(Sprite& sprite, int width, int height);
  // A raster that already holds the pose (turn, flips, colour), to be
  // blitted unscaled onto the software renderer's target; none where poses
  // are not baked (renderers other than the software one draw them as fast
  // directly).
  Posed posed(Sprite& sprite, const Pose& pose);
  bool bakes_poses() const { return bake_; }
  // Rasters are made on worker threads (else at once, when asked for).
  bool in_background() const { return workers_ != nullptr; }
  // How many poses were baked so far; baking switches the render target.
  std::size_t bakes() const { return bakes_; }

  // Takes the rasters the workers finished: call before drawing a frame. In
  // one frame it makes textures for a few milliseconds; the rest wait.
  void collect();
  // Draws this frame that had nothing to show yet.
  std::size_t unready() const { return unready_; }
  // Counts one more (a raster a drawing waits for that this cache does not see drawn).
  void note_unready() { ++unready_; }
  // Waits for every raster asked for and takes them.
  void finish_all();

  // Marks a new frame; drops old steps past the budget.
  void end_frame();
  // A new scene begins with the next frame drawn. From the end of that frame
  // on, every raster it has not drawn or asked for is dropped, a few each
  // frame: the scene left behind is not kept beside the new one.
  void scene_began() { scene_frame_ = frame_; }

  static int step_for(float drawn_width, float natural_width);
  std::size_t bytes() const { return bytes_; }
  std::size_t rasterisations() const { return rasterisations_; }

 private:
  // Where a raster being made goes: a step, or an exact size or pose.
  struct Place {
    Sprite* sprite = nullptr;
    int step = 0;
    std::optional<Pose> exact;
  };
  TexturePtr make_texture(SDL_Surface& surface);
  Sprite::Step& entry(Sprite& sprite, const Pose& pose);
  int step_of(const Sprite& sprite, float drawn_width) const;
  Sprite::Step& step_entry(Sprite& sprite, int step);
  RasterWorkers::Work step_work(const Sprite& sprite, int step) const;
  RasterWorkers::Work sized_work(const Sprite& sprite, int width, int height) const;
  // Has the raster made (now, or on a worker), unless it is on its way.
  void request(Sprite::Step& step, Place place, RasterWorkers::Work work, RasterWorkers::Urgency urgency);
  void deliver(Sprite::Step& step, SurfacePtr surface);
  void keep(Sprite::Step& step, SurfacePtr surface);
  SurfacePtr bake(SDL_Texture& plain, const Pose& pose, int pad_x, int pad_y);
  void evict();
  void drop_some_left_behind();
  void drop_idle_exact();

  SDL_Renderer& renderer_;
  std::filesystem::path dir_;
  Log& log_;
  const SpriteAssets* assets_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t rasterisations_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t scene_frame_ = 1;  // the frame the current scene began with
  bool dropping_ = false;          // rasters of the scene left behind are still being dropped
  bool linear_ = false;
  bool bake_ = false;
  std::size_t bakes_ = 0;
  std::uint64_t baked_this_frame_ = 0;  // performance-counter ticks spent baking in this frame
  std::size_t unready_ = 0;
  std::size_t misses_ = 0;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::set<std::string, std::less<>> missing_;
  std::unordered_map<std::uint64_t, Place> pending_;  // by ticket
  std::deque<RasterWorkers::Finished> arrived_;        // finished, not taken yet
  bool collect_in_share_ = true;
  // SDL shares one pixel format record between the surfaces of a format and
  // frees it with the last: held here, the workers' surfaces never make or
  // free one while another thread reads it.
  std::vector<FormatPtr> held_formats_;
  std::unique_ptr<RasterWorkers> workers_;  // last: stopped before the sprites go
};

}  // namespace engine::sdl
