#include "platform/sdl/sprite_source.h"

#include "platform/render/sprite_assets.h"

namespace engine::sdl {

std::optional<SpriteFile> find_sprite_file(const std::filesystem::path& dir, const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::filesystem::path rel(name);
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  for (const auto& [ext, svg] : {std::pair{".svg", true}, std::pair{".png", false}}) {
    std::filesystem::path p = dir / rel;
    p += ext;
    if (std::filesystem::is_regular_file(p, ec)) return SpriteFile{p, svg};
  }
  return std::nullopt;
}

SpriteMetrics metrics_from_image(int width, int height) {
  SpriteMetrics m;
  m.pixel_size = {static_cast<float>(width), static_cast<float>(height)};
  return m;
}

std::optional<SpriteMetrics> metrics_from_manifest(const SpriteAssets* assets, const std::string& name) {
  const SpriteInfo* info = assets ? assets->find(name) : nullptr;
  if (!info || !(info->width_px > 0.0f) || !(info->height_px > 0.0f)) return std::nullopt;
  SpriteMetrics m;
  m.pixel_size = {info->width_px, info->height_px};
  m.pivot = info->pivot;
  m.pixels_per_unit = info->pixels_per_unit;
  return m;
}

}  // namespace engine::sdl
