/*
 * Answers what a sprite measures from two tables: entries added by hand are tried first, then the
 * manifest, which is read on the first look-up that needs it. Local bounds build on that look-up
 * and world bounds on the local ones, so an unknown sprite gives none at either stage.
 */
#include "platform/view/sprite_assets.h"

#include <algorithm>
#include <cmath>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

SpriteAssets::SpriteAssets(Engine& engine) : engine_(engine) {}

std::filesystem::path SpriteAssets::manifest_file() const {
  return sprite_manifest_file(engine_.project().assets_dir);
}

// Raises loaded_ before reading, so a missing or broken manifest is read and logged once, not at
// each look-up. After reload() the table is replaced whole, so pointers find() gave into it must
// not be kept.
void SpriteAssets::load() const {
  loaded_ = true;
  SpriteManifest read = read_sprite_manifest(manifest_file());
  for (const std::string& problem : read.problems) engine_.log().error(problem);
  manifest_ = std::move(read.sprites);
}

const SpriteInfo* SpriteAssets::find(const std::string& name) const {
  if (auto it = added_.find(name); it != added_.end()) return &it->second;
  if (!loaded_) load();
  auto it = manifest_.find(name);
  return it == manifest_.end() ? nullptr : &it->second;
}

void SpriteAssets::add(const std::string& name, const SpriteInfo& info) { added_[name] = info; }

std::optional<Bounds2> SpriteAssets::local_bounds(const SpriteRenderer& r) const {
  const SpriteInfo* info = find(r.sprite);
  if (!info) return std::nullopt;
  const float w = info->width_px / info->pixels_per_unit;
  const float h = info->height_px / info->pixels_per_unit;
  // 200 px at 100 per unit is 2 units; with pivot.x 0.25 that runs from -0.5 to 1.5, and flipped
  // from -1.5 to 0.5.
  Bounds2 b{{-info->pivot.x * w, -info->pivot.y * h}, {(1.0f - info->pivot.x) * w, (1.0f - info->pivot.y) * h}};
  if (r.flip_x) b = {{-b.max.x, b.min.y}, {-b.min.x, b.max.y}};
  return b;
}

std::optional<Bounds2> SpriteAssets::world_bounds(const SpriteRenderer& r) const {
  const auto local = local_bounds(r);
  if (!local) return std::nullopt;
  const Affine m = r.object().world_matrix();
  // Starts inside out so the first corner sets both ends; all four are needed because a turn can
  // make any of them the outermost.
  Bounds2 out{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const Vec2 c : {local->min, Vec2{local->max.x, local->min.y}, local->max, Vec2{local->min.x, local->max.y}}) {
    const Vec3 w = m.apply({c.x, c.y, 0.0f});
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
  }
  return out;
}

const SpriteAssets* sprite_assets(const Engine& engine) { return engine.service<SpriteAssets>(); }

}  // namespace engine
