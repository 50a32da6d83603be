#pragma once
// Draws the engine's scene with no display: SDL's offscreen video driver and
// the software renderer, read back pixel by pixel or written as a PNG. The
// screenshot mode and the drawing tests use it. Create it after the engine
// (it draws that engine) and before loading the scene to be drawn, so that
// it sees the scene load.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::sdl {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct PainterOptions;

class OffscreenTarget {
 public:
  // Throws std::runtime_error when SDL cannot draw offscreen.
  OffscreenTarget(Engine& engine, int width, int height);
  OffscreenTarget(Engine& engine, int width, int height, const PainterOptions& options);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  int width() const;
  int height() const;
  // Draws the current scene and reads the picture back; false while a new
  // scene waits for sprites rasterised in the background.
  bool draw();
  // Waits until every sprite asked for so far is rasterised.
  void finish_rasters();
  // Draws and presents the current scene without reading it back.
  void render();
  // The last drawn picture, row by row from the top left.
  const std::vector<Rgba>& pixels() const { return pixels_; }
  Rgba pixel(int x, int y) const;
  // False with `error` set when the file cannot be written.
  bool save_png(const std::filesystem::path& file, std::string& error) const;

  // How many SVG rasterisations the sprite cache made so far, the bytes it
  // holds, and the poses it baked.
  std::size_t rasterisations() const;
  std::size_t sprite_bytes() const;
  std::size_t poses_baked() const;
  // Rasters a drawing asked for that were not ready (SpriteCache::misses).
  std::size_t raster_misses() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<Rgba> pixels_;
};

}  // namespace engine::sdl
