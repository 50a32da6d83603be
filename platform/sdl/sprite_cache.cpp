#include "platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <fstream>
#include <optional>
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

// Room around a turned w x h rectangle for its bounding box, the same on
// both sides so that the rectangle's centre is the texture's centre.
std::pair<int, int> pads_for(const Pose& pose) {
  if (pose.angle == 0.0f) return {0, 0};
  const double rad = static_cast<double>(pose.angle) * std::numbers::pi / 180.0;
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const double bw = pose.w * c + pose.h * s, bh = pose.w * s + pose.h * c;
  auto pad = [](double box, int side) { return static_cast<int>(std::ceil(std::max(0.0, box - side) / 2.0)) + 1; };
  return {pad(bw, pose.w), pad(bh, pose.h)};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path sprites_dir, Log& log,
                         const SpriteAssets* assets, std::size_t byte_budget)
    : renderer_(renderer), dir_(std::move(sprites_dir)), log_(log), assets_(assets), budget_(byte_budget) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer_, &info) == 0) {
    linear_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // The software renderer turns, tints and blends slowly per copy: a held
    // pose is worth baking once. Others do all of it on the GPU.
    bake_ = !linear_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  }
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

SurfacePtr SpriteCache::raster_of_size(const Sprite& sprite, int width, int height) {
  SurfacePtr s;
  if (sprite.is_svg) {
    // SDL2_image keeps the image's proportions: rasterise to cover the size
    // and stretch the side that overshoots.
    const Vec2 base = sprite.natural_size.x > 0.0f ? sprite.natural_size : sprite.metrics.pixel_size;
    const bool by_width = static_cast<float>(width) * base.y >= static_cast<float>(height) * base.x;
    s = rasterise_svg(sprite.svg_text, by_width ? width : 0, by_width ? 0 : height);
  } else {
    s.reset(IMG_Load(sprite.file.string().c_str()));
  }
  ++rasterisations_;
  if (!s) return nullptr;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) return nullptr;
  }
  if (s->w == width && s->h == height) return s;
  SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!sized || SDL_SoftStretchLinear(s.get(), nullptr, sized.get(), nullptr) != 0) return nullptr;
  return sized;
}

namespace {
std::size_t bytes_of(const SDL_Surface& s) {
  return static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4u;
}
}  // namespace

SpriteCache::Sprite::Step& SpriteCache::entry(Sprite& sprite, const Pose& pose) {
  Sprite::Step& st = sprite.exact[pose];
  st.last_used = frame_;
  return st;
}


void SpriteCache::keep(Sprite::Step& st, SurfacePtr surface) {
  // Run-length coded, SDL skips its clear pixels, copies opaque runs whole
  // and blends only the rest: far faster than blending every pixel. (The
  // coding drops the colour of clear pixels, so textures are made from
  // fresh rasters, never from these.)
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(surface.get(), 1);
  const std::size_t b = bytes_of(*surface);
  st.surface = std::move(surface);
  st.bytes += b;
  bytes_ += b;
  // What this frame draws is not evicted, so `st` outlives this.
  evict();
}

namespace {
bool drawable_size(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxRasterSide && height <= kMaxRasterSide;
}
}  // namespace

SDL_Texture* SpriteCache::exact_texture(Sprite& sprite, int width, int height) {
  if (!drawable_size(width, height)) return nullptr;
  Sprite::Step& st = entry(sprite, Pose{width, height});
  if (!st.texture) {
    if (st.failed) return nullptr;
    SurfacePtr s = raster_of_size(sprite, width, height);
    const std::size_t b = s ? bytes_of(*s) : 0;
    if (s) st.texture = make_texture(std::move(s));
    if (!st.texture) {
      st.failed = true;  // not tried again every frame
      return nullptr;
    }
    st.bytes += b;
    bytes_ += b;
    evict();
  }
  return st.texture.get();
}

SpriteCache::Posed SpriteCache::posed(Sprite& sprite, const Pose& pose) {
  if (!bake_ || !drawable_size(pose.w, pose.h)) return {};
  const auto [pad_x, pad_y] = pads_for(pose);
  Sprite::Step& st = entry(sprite, pose);
  if (!st.surface) {
    if (st.failed) return {};
    SurfacePtr s;
    if (pose.plain()) {
      s = raster_of_size(sprite, pose.w, pose.h);
    } else if (SDL_Texture* plain = exact_texture(sprite, pose.w, pose.h)) {
      s = bake(*plain, pose, pad_x, pad_y);
    }
    if (!s) {
      st.failed = true;
      return {};
    }
    keep(st, std::move(s));
  }
  return {st.surface.get(), pad_x, pad_y};
}

SurfacePtr SpriteCache::bake(SDL_Texture& plain, const Pose& pose, int pad_x, int pad_y) {
  const int w = pose.w + 2 * pad_x, h = pose.h + 2 * pad_y;
  TexturePtr out(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || !pixels) return nullptr;
  SDL_Texture* const previous = SDL_GetRenderTarget(&renderer_);
  SDL_BlendMode draw_blend = SDL_BLENDMODE_BLEND;
  Uint8 dr = 0, dg = 0, db = 0, da = 0;
  SDL_GetRenderDrawBlendMode(&renderer_, &draw_blend);
  SDL_GetRenderDrawColor(&renderer_, &dr, &dg, &db, &da);
  bool ok = SDL_SetRenderTarget(&renderer_, out.get()) == 0;
  if (ok) {
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
    SDL_RenderClear(&renderer_);
    // Copied, not blended, so the pose keeps the sprite's own alpha; the
    // turn is interpolated, which a copy at drawing time is not.
    SDL_SetTextureBlendMode(&plain, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(&plain, pose.r, pose.g, pose.b);
    SDL_SetTextureAlphaMod(&plain, pose.a);
    SDL_SetTextureScaleMode(&plain, SDL_ScaleModeLinear);
    const SDL_Rect dst{pad_x, pad_y, pose.w, pose.h};
    const int flips = (pose.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (pose.flip_y ? SDL_FLIP_VERTICAL : 0);
    ok = SDL_RenderCopyEx(&renderer_, &plain, nullptr, &dst, pose.angle, nullptr,
                          static_cast<SDL_RendererFlip>(flips)) == 0 &&
         SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetTextureBlendMode(&plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(&plain, 255, 255, 255);
    SDL_SetTextureAlphaMod(&plain, 255);
    SDL_SetTextureScaleMode(&plain, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  SDL_SetRenderTarget(&renderer_, previous);
  SDL_SetRenderDrawBlendMode(&renderer_, draw_blend);
  SDL_SetRenderDrawColor(&renderer_, dr, dg, db, da);
  ++bakes_;
  if (!ok) return nullptr;
  return pixels;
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
    std::optional<Pose> exact;  // empty for a step
  };
  std::vector<Victim> victims;
  for (auto& [name, sp] : sprites_) {
    // What this frame draws stays.
    for (auto& [k, st] : sp->steps) {
      if (st.texture && st.last_used < frame_) victims.push_back({st.last_used, sp.get(), k, std::nullopt});
    }
    for (auto& [k, st] : sp->exact) {
      if (st.last_used < frame_) victims.push_back({st.last_used, sp.get(), 0, k});
    }
  }
  std::sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) { return a.used < b.used; });
  for (const Victim& v : victims) {
    if (bytes_ <= budget_) break;
    if (v.exact) {
      auto it = v.sprite->exact.find(*v.exact);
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
