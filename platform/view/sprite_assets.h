#pragma once
// What the game knows of every sprite without rasterising it: pixel size,
// pivot and pixels per unit, read from assets/sprites/manifest.json (written
// by tools/sprite_manifest.py). Headless runs use it for sprite bounds.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/object/math.h"
#include "platform/object/service.h"
#include "platform/view/sprite_manifest.h"

namespace engine {

class Engine;
class SpriteRenderer;

struct Bounds2 {
  Vec2 min, max;
  Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
  Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

class SpriteAssets : public Service {
 public:
  explicit SpriteAssets(Engine& engine);

  // Null for an unknown name (also when there is no manifest).
  const SpriteInfo* find(const std::string& name) const;
  // Sprites added by hand (tests, generated art) win over the manifest.
  void add(const std::string& name, const SpriteInfo& info);
  // Reads the manifest again on the next look-up.
  void reload() { loaded_ = false; }

  // The sprite's rectangle in its object's own space (before the object's
  // transform), pivot at the origin; flip_x mirrors it.
  std::optional<Bounds2> local_bounds(const SpriteRenderer& r) const;
  // The axis-aligned world rectangle around the transformed sprite.
  std::optional<Bounds2> world_bounds(const SpriteRenderer& r) const;

  std::filesystem::path manifest_file() const;

 private:
  void load() const;

  Engine& engine_;
  mutable bool loaded_ = false;
  mutable std::map<std::string, SpriteInfo, std::less<>> manifest_;
  std::map<std::string, SpriteInfo, std::less<>> added_;
};

// The engine's sprite table; an engine without one reads every sprite as unknown.
const SpriteAssets* sprite_assets(const Engine& engine);

}  // namespace engine
