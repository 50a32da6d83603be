#pragma once
// assets/sprites/manifest.json (written by tools/sprite_manifest.py): every
// sprite's pixel size, pivot and pixels per unit. Read by the sprite table
// at run time and by `taxi --check`, with the same problems.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/object/math.h"

namespace engine {

struct SpriteInfo {
  float width_px = 0.0f;
  float height_px = 0.0f;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom left
  float pixels_per_unit = 100.0f;
};

struct SpriteManifest {
  std::map<std::string, SpriteInfo, std::less<>> sprites;  // the sound entries
  // Each naming the file, the sprite and the field; a sprite with one is left out.
  std::vector<std::string> problems;
};

// ASSETS/sprites/manifest.json.
std::filesystem::path sprite_manifest_file(const std::filesystem::path& assets_dir);

// No file is no sprites and no problem (a project without art).
SpriteManifest read_sprite_manifest(const std::filesystem::path& file);

}  // namespace engine
