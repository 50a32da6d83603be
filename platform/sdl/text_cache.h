#pragma once
// Texts drawn through SDL2_ttf with the game's font. Each text is rendered
// once per pixel size and colour; the least recently used renderings go when
// the cache is full, and any not drawn for `kIdleFrames` frames.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/sdl_handles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    // On the software renderer also the rendering itself, run-length coded
    // for blitting straight onto its target.
    SDL_Surface* surface = nullptr;
    int width = 0, height = 0;
  };

  TextCache(SDL_Renderer& renderer, std::string font_file, Log& log, std::size_t max_entries = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `pixel_size` is the font's height in drawable pixels; lines wrap at
  // `wrap_width` pixels (0: no wrapping). Nothing when there is no font.
  Rendered render(const std::string& text, int pixel_size, int wrap_width, Uint8 r = 255, Uint8 g = 255,
                  Uint8 b = 255);
  void end_frame();
  static constexpr std::uint64_t kIdleFrames = 300;
  std::size_t size() const { return entries_.size(); }

 private:
  TTF_Font* font(int pixel_size);
  struct Entry {
    TexturePtr texture;
    SurfacePtr surface;
    int width = 0, height = 0;
    std::uint64_t last_used = 0;
  };
  using Key = std::tuple<std::string, int, int, Uint32>;

  SDL_Renderer& renderer_;
  std::string font_file_;
  Log& log_;
  std::size_t max_entries_;
  bool ttf_ready_ = false;
  bool font_failed_ = false;
  bool keep_surfaces_ = false;
  std::uint64_t frame_ = 1;
  std::map<int, FontPtr> fonts_;
  std::map<Key, Entry> entries_;
};

}  // namespace engine::sdl
