/*
 * Turns strings into textures ready to draw and keeps them between frames. A request to render is
 * looked up by text, size, wrap width and colour; on a miss it goes through the font for that
 * size, a surface and then a texture. Each hit or new entry is stamped with the frame counter,
 * which the caller must advance through end_frame once per frame, since eviction goes by those
 * stamps. The renderer has to outlive the cache.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <vector>

#include "platform/object/log.h"
#include "platform/sdl/font_file.h"

namespace engine::sdl {

namespace {
constexpr int kMaxFonts = 12;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, std::string font_file, Log& log, std::size_t max_entries)
    : renderer_(renderer), font_file_(std::move(font_file)), log_(log), max_entries_(max_entries) {
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) {
    font_failed_ = true;
    log_.error(std::string("SDL_ttf could not start (") + TTF_GetError() + "): texts are not drawn");
  }
  SDL_RendererInfo info{};
  keep_surfaces_ = SDL_GetRendererInfo(&renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextCache::~TextCache() {
  // Fonts have to be closed while SDL_ttf is still running, so both maps are emptied before
  // TTF_Quit.
  entries_.clear();
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size) {
  // One failure at any size stops all later attempts, so the log gets a single message instead of
  // one per text and frame.
  if (font_failed_) return nullptr;
  if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second.get();
  if (font_file_.empty()) {
    font_failed_ = true;
    log_.error("no font file: fontconfig found no font (the game uses Comic Neue, package fonts-comic-neue); "
               "texts are not drawn");
    return nullptr;
  }
  // The map is ordered by size, so the smallest font goes, not the least recently used. Renderings
  // made with it stay valid.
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
  // Clamped before the key is built, so requests for 600 and 900 share the entry for 512.
  pixel_size = std::min(pixel_size, kMaxPixelSize);
  wrap_width = std::max(wrap_width, 0);
  Key key{text, pixel_size, wrap_width, static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.last_used = frame_;
    return {it->second.texture.get(), it->second.surface.get(), it->second.width, it->second.height};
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
  const int w = s->w, h = s->h;
  if (keep_surfaces_) {
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(s.get(), 1);
  } else {
    s.reset();
  }
  Entry e{std::move(t), std::move(s), w, h, frame_};
  // Taken before the entry is moved into the map; the pointers hold until end_frame drops the
  // entry.
  Rendered out{e.texture.get(), e.surface.get(), e.width, e.height};
  entries_.emplace(std::move(key), std::move(e));
  return out;
}

void TextCache::end_frame() {
  // A text not drawn for a while goes (the texts of scenes left behind: a
  // big one is megabytes, held twice on the software renderer).
  if (frame_ % kIdleFrames == 0) {
    // With sweeps at frames 300, 600 and 900, a text last drawn at 300 goes at 600, but one drawn
    // at 301 stays until 900.
    std::erase_if(entries_, [&](const auto& e) { return e.second.last_used + kIdleFrames <= frame_; });
  }
  if (entries_.size() > max_entries_) {
    std::vector<std::pair<std::uint64_t, Key>> old;
    for (const auto& [k, e] : entries_) {
      // Texts drawn this frame are spared, so the cache can stay above its limit.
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
