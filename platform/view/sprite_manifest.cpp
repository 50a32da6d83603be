/*
 * Reads the sprite manifest into a table of checked entries and a list of problems, without
 * throwing for bad content. The helpers for one entry throw on the first fault, and the reader
 * turns each throw into a message with the file and sprite. A file that cannot be parsed or has
 * the wrong shape gives one problem and no sprites.
 */
#include "platform/view/sprite_manifest.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/object/json_errors.h"
#include "platform/object/log.h"

namespace engine {

namespace {

// Far beyond any picture the game draws (the reference screen is 1920 wide).
constexpr float kMaxPixels = 100000.0f;

// Whole bounds as whole numbers ("100000", not "1e+05").
std::string bound_text(float v) { return v == std::floor(v) ? fmt(static_cast<long long>(v)) : fmt(v); }

// The number in `s[key]` within [min, max]; throws the problem otherwise.
float number_in(const nlohmann::json& s, const char* key, float min, float max) {
  // The key must be there: a const json object may not be indexed with a missing one, so callers
  // test contains() first.
  const nlohmann::json& v = s[key];
  if (!v.is_number()) throw std::runtime_error(std::string("field '") + key + "' must be a number");
  const double d = v.get<double>();
  // Compared as a double, before narrowing: 100000.001 is refused, though as a float it would
  // round to 100000. Written as a negation so that a NaN fails too.
  if (!(d >= min && d <= max)) {
    throw std::runtime_error(std::string("field '") + key + "' must be from " + bound_text(min) + " to " + bound_text(max) +
                             ", got " + fmt(static_cast<float>(d)));
  }
  return static_cast<float>(d);
}

SpriteInfo read_entry(const nlohmann::json& s) {
  if (!s.is_object()) throw std::runtime_error("expected an object with 'width' and 'height'");
  SpriteInfo info;
  for (const char* key : {"width", "height"}) {
    if (!s.contains(key)) throw std::runtime_error(std::string("field '") + key + "' is missing");
  }
  // Both ends of the range count, so a size of 0 is accepted.
  info.width_px = number_in(s, "width", 0.0f, kMaxPixels);
  info.height_px = number_in(s, "height", 0.0f, kMaxPixels);
  if (s.contains("pivot")) {
    const auto& p = s["pivot"];
    // Finiteness is tested on the float, since 1e39 is finite as a double but too large for one.
    // The pivot is not held to 0..1, so it may lie outside the picture.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
        !std::isfinite(p[0].get<float>()) || !std::isfinite(p[1].get<float>())) {
      throw std::runtime_error("field 'pivot' must be [x, y]");
    }
    info.pivot = {p[0].get<float>(), p[1].get<float>()};
  }
  if (s.contains("pixels_per_unit")) {
    info.pixels_per_unit = number_in(s, "pixels_per_unit", 1e-3f, kMaxPixels);
  }
  return info;
}

}  // namespace

std::filesystem::path sprite_manifest_file(const std::filesystem::path& assets_dir) {
  return assets_dir / "sprites" / "manifest.json";
}

SpriteManifest read_sprite_manifest(const std::filesystem::path& file) {
  SpriteManifest out;
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no file instead of throwing.
  if (!std::filesystem::exists(file, ec)) return out;
  const std::string where = file.string();
  nlohmann::json j;
  try {
    j = parse_json_file(file);
  } catch (const std::exception& e) {
    out.problems.push_back(e.what());
    return out;
  }
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
    out.problems.push_back(where + ": the file must be an object with an object 'sprites'");
    return out;
  }
  for (const auto& [name, s] : j["sprites"].items()) {
    // Caught per entry, so one bad sprite leaves out only itself.
    try {
      if (name.empty()) throw std::runtime_error("a sprite needs a name");
      out.sprites.emplace(name, read_entry(s));
    } catch (const std::exception& e) {
      out.problems.push_back(where + ": sprite '" + name + "': " + e.what());
    }
  }
  return out;
}

}  // namespace engine
