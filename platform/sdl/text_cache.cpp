#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <vector>

#include "platform/object/log.h"

#ifndef TAXI_FONT_FILE
#define TAXI_FONT_FILE ""
#endif

namespace engine::sdl {

namespace {
constexpr int kMaxFonts = 12;
constexpr int kMaxPixelSize = 512;
}  // namespace

const char* default_font_file() { return TAXI_FONT_FILE; }

TextCache::TextCache(SDL_Renderer& renderer, std::string font_file, Log& log, std::size_t max_entries)
    : renderer_(renderer), font_file_(std::move(font_file)), log_(log), max_entries_(max_entries) {
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) {
    font_failed_ = true;
    log_.error(std::string("SDL_ttf could not start (") + TTF_GetError() + "): texts are not drawn");
  }
}

TextCache::~TextCache() {
  entries_.clear();
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size) {
  if (font_failed_) return nullptr;
  if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second.get();
  if (font_file_.empty()) {
    font_failed_ = true;
    log_.error("no font file: the Comic Neue font (package fonts-comic-neue) was not found when the game was "
               "configured; texts are not drawn");
    return nullptr;
  }
  if (static_cast<int>(fonts_.size()) >= kMaxFonts) fonts_.erase(fonts_.begin());
  FontPtr f(TTF_OpenFont(font_file_.c_str(), pixel_size));
  if (!f) {
    font_failed_ = true;
    log_.error("font file " + font_file_ + " could not be opened (" + TTF_GetError() + "): texts are not drawn");
    return nullptr;
  }
  TTF_SetFontWrappedAlign(f.get(), TTF_WRAPPED_ALIGN_CENTER);
  return fonts_.emplace(pixel_size, std::move(f)).first->second.get();
}

TextCache::Rendered TextCache::render(const std::string& text, int pixel_size, int wrap_width, Uint8 r, Uint8 g,
                                      Uint8 b) {
  if (text.empty() || pixel_size <= 0) return {};
  pixel_size = std::min(pixel_size, kMaxPixelSize);
  wrap_width = std::max(wrap_width, 0);
  Key key{text, pixel_size, wrap_width, static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.last_used = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
  }
  TTF_Font* f = font(pixel_size);
  if (!f) return {};
  const SDL_Color colour{r, g, b, 255};
  SurfacePtr s(wrap_width > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrap_width))
                              : TTF_RenderUTF8_Blended(f, text.c_str(), colour));
  if (!s) return {};
  TexturePtr t(SDL_CreateTextureFromSurface(&renderer_, s.get()));
  if (!t) return {};
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  Entry e{std::move(t), s->w, s->h, frame_};
  Rendered out{e.texture.get(), e.width, e.height};
  entries_.emplace(std::move(key), std::move(e));
  return out;
}

void TextCache::end_frame() {
  if (entries_.size() > max_entries_) {
    std::vector<std::pair<std::uint64_t, Key>> old;
    for (const auto& [k, e] : entries_) {
      if (e.last_used < frame_) old.emplace_back(e.last_used, k);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [used, k] : old) {
      if (entries_.size() <= max_entries_) break;
      entries_.erase(k);
    }
  }
  ++frame_;
}

}  // namespace engine::sdl
