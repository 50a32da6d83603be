#include "platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/object/log.h"

namespace engine::sdl {

namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMaxRasterSide = 4096;

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

SurfacePtr rasterise_svg(const std::string& text, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path sprites_dir, Log& log,
                         const SpriteAssets* assets, std::size_t byte_budget)
    : renderer_(renderer), dir_(std::move(sprites_dir)), log_(log), assets_(assets), budget_(byte_budget) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer_, &info) == 0) linear_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

int SpriteCache::step_for(float drawn_width, float natural_width) {
  if (!(drawn_width > 0.0f) || !(natural_width > 0.0f)) return 0;
  const double octaves = std::log2(static_cast<double>(drawn_width) / natural_width);
  const double steps = std::round(octaves * kStepsPerOctave);
  return static_cast<int>(std::clamp(steps, -8.0 * kStepsPerOctave, 8.0 * kStepsPerOctave));
}

SpriteCache::Sprite* SpriteCache::find(const std::string& name, const Who& who) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  if (missing_.count(name)) return nullptr;
  auto fail = [&](const std::string& why) -> Sprite* {
    missing_.insert(name);
    log_.error(std::string(who.kind) + " on object '" + std::string(who.object) + "', field '" +
               std::string(who.field) + "': sprite '" + name + "' " + why);
    return nullptr;
  };
  const auto file = find_sprite_file(dir_, name);
  if (!file) return fail("has no image (looked for " + (dir_ / name).string() + ".svg and .png)");

  auto sprite = std::make_unique<Sprite>();
  sprite->is_svg = file->is_svg;
  sprite->file = file->path;
  const auto listed = metrics_from_manifest(assets_, name);
  SurfacePtr natural;
  if (file->is_svg) {
    sprite->svg_text = read_file(file->path);
    if (listed) {
      // The manifest knows the size: rasterise only the steps that are drawn.
      if (sprite->svg_text.empty()) return fail("could not be read from " + file->path.string());
      sprite->metrics = *listed;
      Sprite& ref = *sprite;
      sprites_.emplace(name, std::move(sprite));
      return &ref;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(sprite->svg_text.data(), static_cast<int>(sprite->svg_text.size()));
    if (rw) natural.reset(IMG_LoadTyped_RW(rw, 1, "SVG"));
  } else {
    natural.reset(IMG_Load(file->path.string().c_str()));
  }
  if (!natural || natural->w <= 0 || natural->h <= 0) {
    return fail("could not be read from " + file->path.string() + " (" + SDL_GetError() + ")");
  }
  sprite->metrics = listed ? *listed : metrics_from_image(natural->w, natural->h);
  // A PNG is drawn from its own pixels; the natural SVG raster is step 0.
  sprite->natural_size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
  ++rasterisations_;
  Sprite& ref = *sprite;
  sprites_.emplace(name, std::move(sprite));
  store(ref, 0, std::move(natural));
  return &ref;
}

TexturePtr SpriteCache::make_texture(SurfacePtr surface) {
  // ARGB8888 blends onto the software renderer's XRGB8888 target by its fast path.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (converted) surface = std::move(converted);
  }
  TexturePtr tex(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return tex;
}

SDL_Texture* SpriteCache::store(Sprite& sprite, int step, SurfacePtr surface) {
  const int w = surface->w, h = surface->h;
  TexturePtr tex = make_texture(std::move(surface));
  if (!tex) return nullptr;
  Sprite::Step& s = sprite.steps[step];
  if (s.texture) bytes_ -= s.bytes;
  s.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
  s.texture = std::move(tex);
  s.last_used = frame_;
  bytes_ += s.bytes;
  return s.texture.get();
}

SDL_Texture* SpriteCache::texture(Sprite& sprite, float drawn_width) {
  const Vec2 base = sprite.natural_size.x > 0.0f ? sprite.natural_size : sprite.metrics.pixel_size;
  int step = sprite.is_svg ? step_for(drawn_width, base.x) : 0;
  // Never rasterise past the largest side a texture may have.
  const float longest = std::max(base.x, base.y);
  while (step > 0 && longest * std::exp2(static_cast<float>(step) / kStepsPerOctave) > kMaxRasterSide) --step;

  if (auto it = sprite.steps.find(step); it != sprite.steps.end() && it->second.texture) {
    it->second.last_used = frame_;
    return it->second.texture.get();
  }
  const float f = std::exp2(static_cast<float>(step) / kStepsPerOctave);
  const int w = std::max(1, static_cast<int>(std::lround(base.x * f)));
  const int h = std::max(1, static_cast<int>(std::lround(base.y * f)));
  SurfacePtr s = sprite.is_svg ? rasterise_svg(sprite.svg_text, w, h) : SurfacePtr(IMG_Load(sprite.file.string().c_str()));
  ++rasterisations_;
  if (!s) {
    // Fall back to any step that exists rather than drawing nothing.
    for (auto& [k, st] : sprite.steps) {
      if (st.texture) return st.texture.get();
    }
    return nullptr;
  }
  SDL_Texture* t = store(sprite, step, std::move(s));
  evict();
  return t;
}

SDL_Texture* SpriteCache::exact_texture(Sprite& sprite, int width, int height) {
  if (!sprite.is_svg || width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide) return nullptr;
  const Vec2 base = sprite.natural_size.x > 0.0f ? sprite.natural_size : sprite.metrics.pixel_size;
  // SDL2_image keeps the image's proportions: only a matching shape comes out exact.
  const float expect_h = base.x > 0.0f ? base.y * static_cast<float>(width) / base.x : 0.0f;
  if (std::fabs(expect_h - static_cast<float>(height)) > 1.0f) return nullptr;
  if (sprite.natural_size.x == static_cast<float>(width) && sprite.natural_size.y == static_cast<float>(height)) {
    if (auto it = sprite.steps.find(0); it != sprite.steps.end() && it->second.texture) {
      it->second.last_used = frame_;
      return it->second.texture.get();
    }
  }
  const std::pair<int, int> key{width, height};
  if (auto it = sprite.exact.find(key); it != sprite.exact.end()) {
    it->second.last_used = frame_;
    return it->second.texture.get();
  }
  SurfacePtr s = rasterise_svg(sprite.svg_text, width, height);
  ++rasterisations_;
  if (!s || s->w != width || s->h != height) return nullptr;
  TexturePtr tex = make_texture(std::move(s));
  if (!tex) return nullptr;
  Sprite::Step& st = sprite.exact[key];
  st.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  st.texture = std::move(tex);
  st.last_used = frame_;
  bytes_ += st.bytes;
  SDL_Texture* t = st.texture.get();
  evict();
  return t;
}

void SpriteCache::end_frame() {
  evict();
  ++frame_;
}

void SpriteCache::evict() {
  if (bytes_ <= budget_) return;
  struct Victim {
    std::uint64_t used;
    Sprite* sprite;
    int step;
    std::pair<int, int> exact;  // (0, 0) for a step
  };
  std::vector<Victim> victims;
  for (auto& [name, sp] : sprites_) {
    // What this frame draws stays.
    for (auto& [k, st] : sp->steps) {
      if (st.texture && st.last_used < frame_) victims.push_back({st.last_used, sp.get(), k, {0, 0}});
    }
    for (auto& [k, st] : sp->exact) {
      if (st.texture && st.last_used < frame_) victims.push_back({st.last_used, sp.get(), 0, k});
    }
  }
  std::sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) { return a.used < b.used; });
  for (const Victim& v : victims) {
    if (bytes_ <= budget_) break;
    if (v.exact.first > 0) {
      auto it = v.sprite->exact.find(v.exact);
      bytes_ -= it->second.bytes;
      v.sprite->exact.erase(it);
    } else {
      auto it = v.sprite->steps.find(v.step);
      bytes_ -= it->second.bytes;
      v.sprite->steps.erase(it);
    }
  }
}

}  // namespace engine::sdl
