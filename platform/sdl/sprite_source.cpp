/*
 * Looks up a sprite's picture file and builds its metrics, from the manifest entry where it has a
 * usable size, or from the image's pixel dimensions with default pivot and scale.
 */
#include "platform/sdl/sprite_source.h"

#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_check.h"

namespace engine::sdl {

std::optional<SpriteFile> find_sprite_file(const std::filesystem::path& dir, const std::string& name) {
  // One rule for the window and the checker.
  const auto picture = find_sprite_picture(dir, name);
  if (!picture) return std::nullopt;
  return SpriteFile{picture->file, picture->svg};
}

SpriteMetrics metrics_from_image(int width, int height) {
  SpriteMetrics m;
  m.pixel_size = {static_cast<float>(width), static_cast<float>(height)};
  return m;
}

std::optional<SpriteMetrics> metrics_from_manifest(const SpriteAssets* assets, const std::string& name) {
  const SpriteInfo* info = assets ? assets->find(name) : nullptr;
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (!info || !(info->width_px > 0.0f) || !(info->height_px > 0.0f)) return std::nullopt;
  SpriteMetrics m;
  m.pixel_size = {info->width_px, info->height_px};
  m.pivot = info->pivot;
  m.pixels_per_unit = info->pixels_per_unit;
  return m;
}

}  // namespace engine::sdl
