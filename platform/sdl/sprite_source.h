#pragma once
// Where a sprite's image lives and how big it is in the world. Kept in this
// one place so that sizes and pivots can come from the sprite manifest
// instead of the image without touching the drawing code.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/object/math.h"

namespace engine {
class SpriteAssets;
}

namespace engine::sdl {

struct SpriteMetrics {
  Vec2 pixel_size;
  Vec2 pivot{0.5f, 0.5f};  // fractions of the size, from the bottom left
  float pixels_per_unit = 100.0f;

  Vec2 world_size() const {
    const float ppu = pixels_per_unit > 0.0f ? pixels_per_unit : 100.0f;
    return {pixel_size.x / ppu, pixel_size.y / ppu};
  }
};

struct SpriteFile {
  std::filesystem::path path;
  bool is_svg = false;
};

// <dir>/<name>.svg, else <dir>/<name>.png. Nothing when neither exists or the
// name would reach outside the folder (absolute, or with a ".." part).
std::optional<SpriteFile> find_sprite_file(const std::filesystem::path& dir, const std::string& name);

// The metrics of a sprite whose image is `width` x `height` pixels.
SpriteMetrics metrics_from_image(int width, int height);
// The metrics the sprite manifest gives, when it knows the sprite.
std::optional<SpriteMetrics> metrics_from_manifest(const SpriteAssets* assets, const std::string& name);

}  // namespace engine::sdl
