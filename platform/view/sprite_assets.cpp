/*
 * Answers sprite sizes and bounds from two tables, one filled by hand and one read from the
 * manifest. The manifest is read on the first look-up that the hand-filled table cannot answer,
 * and on the next such look-up after a reload. A malformed entry is logged and skipped while the
 * others still load. World bounds build on local bounds, which build on the look-up, so an unknown
 * sprite has neither.
 */
#include "platform/view/sprite_assets.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/object/engine.h"
#include "platform/object/json_errors.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

SpriteAssets::SpriteAssets(Engine& engine) : engine_(engine) {}

std::filesystem::path SpriteAssets::manifest_file() const {
  return engine_.project().assets_dir / "sprites" / "manifest.json";
}

void SpriteAssets::load() const {
  // Set before reading, so a missing or broken manifest is tried once rather than on every
  // look-up.
  loaded_ = true;
  // Pointers that find() gave into this table end here, so callers must not keep them across a
  // reload.
  manifest_.clear();
  const auto file = manifest_file();
  std::error_code ec;
  // A missing manifest is no error; the error code overload keeps a failed file query from
  // throwing.
  if (!std::filesystem::exists(file, ec)) return;
  const std::string where = file.string();
  try {
    const nlohmann::json j = parse_json_file(file);
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
      engine_.log().error(where + ": the file must be an object with an object 'sprites'");
      return;
    }
    for (const auto& [name, s] : j["sprites"].items()) {
      const std::string at = where + ": sprite '" + name + "'";
      if (!s.is_object() || !s.contains("width") || !s.contains("height") || !s["width"].is_number() ||
          !s["height"].is_number()) {
        engine_.log().error(at + ": fields 'width' and 'height' must be numbers");
        continue;
      }
      SpriteInfo info;
      info.width_px = s["width"].get<float>();
      info.height_px = s["height"].get<float>();
      if (s.contains("pivot")) {
        const auto& p = s["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
          engine_.log().error(at + ": field 'pivot' must be [x, y]");
          continue;
        }
        info.pivot = {p[0].get<float>(), p[1].get<float>()};
      }
      if (s.contains("pixels_per_unit")) {
        // local_bounds() divides by this value, so 0 is refused.
        if (!s["pixels_per_unit"].is_number() || !(s["pixels_per_unit"].get<float>() > 0.0f)) {
          engine_.log().error(at + ": field 'pixels_per_unit' must be a number above 0");
          continue;
        }
        info.pixels_per_unit = s["pixels_per_unit"].get<float>();
      }
      if (!(info.width_px >= 0.0f) || !(info.height_px >= 0.0f)) {
        engine_.log().error(at + ": 'width' and 'height' must not be negative");
        continue;
      }
      manifest_.emplace(name, info);
    }
  } catch (const std::exception& e) {
    // Sprites stored before the exception stay in the table.
    engine_.log().error(std::string(e.what()));
  }
}

const SpriteInfo* SpriteAssets::find(const std::string& name) const {
  if (auto it = added_.find(name); it != added_.end()) return &it->second;
  if (!loaded_) load();
  auto it = manifest_.find(name);
  return it == manifest_.end() ? nullptr : &it->second;
}

// Adding a name again overwrites the entry in place, so pointers from an earlier find() of an
// added sprite see the new values.
void SpriteAssets::add(const std::string& name, const SpriteInfo& info) { added_[name] = info; }

std::optional<Bounds2> SpriteAssets::local_bounds(const SpriteRenderer& r) const {
  const SpriteInfo* info = find(r.sprite);
  if (!info) return std::nullopt;
  const float w = info->width_px / info->pixels_per_unit;
  const float h = info->height_px / info->pixels_per_unit;
  // A sprite of 200x100 pixels at 100 per unit with a centred pivot spans (-1, -0.5) to (1, 0.5).
  Bounds2 b{{-info->pivot.x * w, -info->pivot.y * h}, {(1.0f - info->pivot.x) * w, (1.0f - info->pivot.y) * h}};
  // Mirroring negates and swaps the x limits, so min stays the smaller: 0 to 2 becomes -2 to 0.
  if (r.flip_x) b = {{-b.max.x, b.min.y}, {-b.min.x, b.max.y}};
  return b;
}

std::optional<Bounds2> SpriteAssets::world_bounds(const SpriteRenderer& r) const {
  const auto local = local_bounds(r);
  if (!local) return std::nullopt;
  const Affine m = r.object().world_matrix();
  // An inverted infinite box, so the first corner sets all four limits.
  Bounds2 out{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  // Rotation can make any corner the extreme one, so all four are transformed: a unit square
  // turned by 45 degrees measures about 1.41 each way.
  for (const Vec2 c : {local->min, Vec2{local->max.x, local->min.y}, local->max, Vec2{local->min.x, local->max.y}}) {
    const Vec3 w = m.apply({c.x, c.y, 0.0f});
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
  }
  return out;
}

const SpriteAssets* sprite_assets(const Engine& engine) { return engine.service<SpriteAssets>(); }

}  // namespace engine
