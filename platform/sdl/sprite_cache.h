#pragma once
// Sprite textures for one renderer. SVG sprites are rasterised by SDL2_image
// at a few size steps (quarter octaves) near the size they are drawn at, so a
// pulsing sprite reuses its steps instead of rasterising every frame; PNG
// sprites are loaded once. Steps not used lately are dropped when the cache
// holds more than its byte budget.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_source.h"

namespace engine {
class Log;
class SpriteAssets;
}  // namespace engine

namespace engine::sdl {

class SpriteCache {
 public:
  struct Sprite {
    SpriteMetrics metrics;
    Vec2 natural_size;  // of the image as loaded (0 until loaded)
    bool is_svg = false;
    std::filesystem::path file;
    std::string svg_text;  // kept to rasterise further steps
    struct Step {
      TexturePtr texture;
      std::size_t bytes = 0;
      std::uint64_t last_used = 0;
    };
    std::map<int, Step> steps;  // by step; PNG sprites have step 0 only
    std::map<std::pair<int, int>, Step> exact;  // by pixel size
  };

  // Sizes and pivots come from `assets` (the sprite manifest) where it knows
  // the sprite, else from the image.
  SpriteCache(SDL_Renderer& renderer, std::filesystem::path sprites_dir, Log& log, const SpriteAssets* assets,
              std::size_t byte_budget = 96u << 20);

  // Who asks for a sprite, for the message when it is missing.
  struct Who {
    std::string_view kind, object, field;
  };
  // The sprite, loaded on first use; null when it cannot be loaded (logged
  // once per name, naming the component, its object and the field).
  Sprite* find(const std::string& name, const Who& who);
  // A texture for drawing `sprite` about `drawn_width` drawable pixels wide.
  SDL_Texture* texture(Sprite& sprite, float drawn_width);

  // A texture of exactly `width` x `height` pixels, for a sprite drawn at a
  // steady size; null when the sprite cannot be rasterised to that shape
  // (a PNG, or a size off the image's proportions).
  SDL_Texture* exact_texture(Sprite& sprite, int width, int height);

  // Marks a new frame; drops old steps past the budget.
  void end_frame();

  static int step_for(float drawn_width, float natural_width);
  std::size_t bytes() const { return bytes_; }
  std::size_t rasterisations() const { return rasterisations_; }

 private:
  TexturePtr make_texture(SurfacePtr surface);
  SDL_Texture* store(Sprite& sprite, int step, SurfacePtr surface);
  void evict();

  SDL_Renderer& renderer_;
  std::filesystem::path dir_;
  Log& log_;
  const SpriteAssets* assets_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t rasterisations_ = 0;
  std::uint64_t frame_ = 1;
  bool linear_ = false;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace engine::sdl
