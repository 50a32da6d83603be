#include "platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <fstream>
#include <optional>
#include <mutex>
#include <sstream>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/object/log.h"
#include "platform/view/sprite_budget.h"
#include "platform/view/sprite_check.h"

namespace engine::sdl {

namespace {

constexpr int kStepsPerOctave = 4;
// Baking turns a pose on the main thread: in the window a frame spends at
// most this long on it, and the rest waits for the next frames.
constexpr double kBakeSecondsPerFrame = 0.004;
constexpr double kCollectSecondsPerFrame = 0.004;
constexpr int kMaxRasterSide = 4096;
// A full-screen raster a frame: freeing memory costs time too (tens of
// megabytes at once made a new scene's first frame twice as long).
constexpr std::size_t kDropBytesPerFrame = 8u << 20;
// A raster of an exact size not drawn for this many frames goes: most are
// what held poses were baked from, and the baked pose is drawn instead.
constexpr std::uint64_t kIdleExactFrames = 60;

// A file that cannot be opened gives an empty string, which find() reports as a failed read.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rasterising a big sprite holds two copies of it for a moment (SDL2_image's
// raster and its conversion): one big raster at a time keeps the window's
// peak memory down while small ones go on beside it.
constexpr std::size_t kBigRasterBytes = 4u << 20;
class BigRasterTurn {
 public:
  explicit BigRasterTurn(std::size_t bytes) {
    if (bytes >= kBigRasterBytes) turn_ = std::unique_lock(one());
  }

 private:
  static std::mutex& one() {
    static std::mutex m;
    return m;
  }
  std::unique_lock<std::mutex> turn_;
};

std::size_t raster_bytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u; }

// These run on worker threads: they touch no renderer and nothing shared.
SurfacePtr rasterise_svg(const std::string& text, int w, int h) {
  // The stream reads the text in place, so the text must last until the stream is closed below.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  // A side given as 0 is worked out by SDL_image from the other one and the drawing's proportions.
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

// ARGB8888 blends onto the software renderer's XRGB8888 target by its fast path.
SurfacePtr as_argb(SurfacePtr s) {
  // Null passes through, so a failed load can be handed straight in.
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// The image at exactly `width` x `height`. SDL2_image keeps an SVG's
// proportions: it is rasterised to cover the size and the side that
// overshoots is stretched.
SurfacePtr raster_of_size(const std::string* svg, const std::filesystem::path& file, Vec2 base, int width,
                          int height) {
  SurfacePtr s;
  if (svg) {
    // Compares width / base.x with height / base.y without dividing. For a 100 x 50 sprite wanted
    // at 80 x 60, 4000 < 6000 picks the height: the raster is 120 x 60 and its width is then
    // squeezed to 80.
    const bool by_width = static_cast<float>(width) * base.y >= static_cast<float>(height) * base.x;
    s = rasterise_svg(*svg, by_width ? width : 0, by_width ? 0 : height);
  } else {
    s.reset(IMG_Load(file.string().c_str()));
  }
  s = as_argb(std::move(s));
  if (!s || (s->w == width && s->h == height)) return s;
  SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  // The stretch needs both surfaces in the same 32-bit format, which is why the conversion comes
  // before it.
  if (!sized || SDL_SoftStretchLinear(s.get(), nullptr, sized.get(), nullptr) != 0) return nullptr;
  return sized;
}

std::size_t bytes_of(const SDL_Surface& s) {
  return static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4u;
}

// Room around a turned w x h rectangle for its bounding box, the same on
// both sides so that the rectangle's centre is the texture's centre.
std::pair<int, int> pads_for(const Pose& pose) {
  if (pose.angle == 0.0f) return {0, 0};
  const double rad = static_cast<double>(pose.angle) * std::numbers::pi / 180.0;
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const double bw = pose.w * c + pose.h * s, bh = pose.w * s + pose.h * c;
  // Half of what the bounding box adds, rounded up, and one pixel more for edges smoothed by the
  // turn. A 100 x 20 pose at 90 degrees has a 20 x 100 box: the pads are 1 and 41, giving a 102 x
  // 102 texture.
  auto pad = [](double box, int side) { return static_cast<int>(std::ceil(std::max(0.0, box - side) / 2.0)) + 1; };
  return {pad(bw, pose.w), pad(bh, pose.h)};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, std::filesystem::path sprites_dir, Log& log,
                         const SpriteAssets* assets, std::size_t byte_budget, bool in_background)
    : renderer_(renderer), dir_(std::move(sprites_dir)), log_(log), assets_(assets), budget_(byte_budget) {
#ifdef __GLIBC__
  // Rasters are megabytes each. By default glibc raises its mmap threshold
  // to the largest block freed, so that later rasters come from the heap and
  // their memory stays with the process once freed (a third of a window
  // journey's peak); a fixed threshold gives each raster back when it goes.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  if (in_background) {
    // What SDL2_image rasterises into, and what the rasters are converted to.
    for (Uint32 f : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) held_formats_.emplace_back(SDL_AllocFormat(f));
    workers_ = std::make_unique<RasterWorkers>();
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer_, &info) == 0) {
    linear_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // The software renderer turns, tints and blends slowly per copy: a held
    // pose is worth baking once. Others do all of it on the GPU.
    bake_ = !linear_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  }
}

int SpriteCache::step_for(float drawn_width, float natural_width) {
  // Written as negations so that NaN, like zero and negative widths, ends up at step 0.
  if (!(drawn_width > 0.0f) || !(natural_width > 0.0f)) return 0;
  const double octaves = std::log2(static_cast<double>(drawn_width) / natural_width);
  // Drawn at 150 from a natural 100, log2(1.5) * 4 = 2.34 rounds to step 2, a raster about 141
  // wide that is scaled the rest of the way. The clamp below allows 32 steps either way, a factor
  // of 256.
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
    sprite->svg_text = std::make_shared<const std::string>(read_file(file->path));
    // SDL2_image draws a broken SVG as nothing without a word, and loses
    // what it parsed of one with no size: such text never reaches it.
    if (auto why = svg_problem(*sprite->svg_text)) return fail("cannot be drawn from " + file->path.string() + ": " + *why);
    if (listed) {
      // The manifest knows the size: rasterise only the steps that are drawn.
      sprite->metrics = *listed;
      Sprite& ref = *sprite;
      sprites_.emplace(name, std::move(sprite));
      return &ref;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(sprite->svg_text->data(), static_cast<int>(sprite->svg_text->size()));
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
  Sprite& ref = *sprite;
  sprites_.emplace(name, std::move(sprite));
  Sprite::Step& st = step_entry(ref, 0);
  st.want_texture = true;
  deliver(st, as_argb(std::move(natural)));
  return &ref;
}

TexturePtr SpriteCache::make_texture(SDL_Surface& surface) {
  TexturePtr tex(SDL_CreateTextureFromSurface(&renderer_, &surface));
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return tex;
}

// Picks the step to draw from; an image that is not SVG has just step 0. Large steps are lowered
// to fit: with a longest side of 1000, step 9 would be about 4757 pixels, so step 8 with 4000 is
// used.
int SpriteCache::step_of(const Sprite& sprite, float drawn_width) const {
  if (!sprite.is_svg) return 0;
  const Vec2 base = sprite.natural_size.x > 0.0f ? sprite.natural_size : sprite.metrics.pixel_size;
  int step = step_for(drawn_width, base.x);
  // Never rasterise past the largest side a texture may have.
  const float longest = std::max(base.x, base.y);
  while (step > 0 && longest * std::exp2(static_cast<float>(step) / kStepsPerOctave) > kMaxRasterSide) --step;
  return step;
}

// Creates the entry if needed and stamps it with the current frame, which protects it from evict()
// until the frame ends.
SpriteCache::Sprite::Step& SpriteCache::step_entry(Sprite& sprite, int step) {
  Sprite::Step& st = sprite.steps[step];
  st.last_used = frame_;
  return st;
}

RasterWorkers::Work SpriteCache::step_work(const Sprite& sprite, int step) const {
  if (!sprite.is_svg) {
    return [file = sprite.file] { return as_argb(SurfacePtr(IMG_Load(file.string().c_str()))); };
  }
  const Vec2 base = sprite.natural_size.x > 0.0f ? sprite.natural_size : sprite.metrics.pixel_size;
  const float f = std::exp2(static_cast<float>(step) / kStepsPerOctave);
  const int w = std::max(1, static_cast<int>(std::lround(base.x * f)));
  const int h = std::max(1, static_cast<int>(std::lround(base.y * f)));
  return [svg = sprite.svg_text, w, h] {
    const BigRasterTurn turn(raster_bytes(w, h));
    return as_argb(rasterise_svg(*svg, w, h));
  };
}

RasterWorkers::Work SpriteCache::sized_work(const Sprite& sprite, int width, int height) const {
  const Vec2 base = sprite.natural_size.x > 0.0f ? sprite.natural_size : sprite.metrics.pixel_size;
  return [svg = sprite.is_svg ? sprite.svg_text : nullptr, file = sprite.file, base, width, height] {
    const BigRasterTurn turn(raster_bytes(width, height));
    return raster_of_size(svg.get(), file, base, width, height);
  };
}

void SpriteCache::request(Sprite::Step& st, Place place, RasterWorkers::Work work, RasterWorkers::Urgency urgency) {
  if (urgency == RasterWorkers::Urgency::Now) ++misses_;
  if (st.ticket != 0) {
    if (urgency == RasterWorkers::Urgency::Now) workers_->hurry(st.ticket);
    return;
  }
  if (!workers_) {
    deliver(st, work());
    return;
  }
  st.ticket = workers_->submit(std::move(work), urgency);
  pending_.emplace(st.ticket, place);
}

void SpriteCache::deliver(Sprite::Step& st, SurfacePtr surface) {
  st.ticket = 0;
  st.last_used = frame_;
  ++rasterisations_;
  if (!surface) {
    st.failed = true;  // not tried again every frame
    return;
  }
  // One raster can serve both wants, including one added while the job was running. The texture
  // comes first because keep() takes the surface over.
  if (st.want_texture && !st.texture) {
    st.texture = make_texture(*surface);
    if (!st.texture) {
      st.failed = true;
      return;
    }
    // Each entry records its own share of bytes_, which evict() subtracts when it drops the entry.
    st.bytes += bytes_of(*surface);
    bytes_ += bytes_of(*surface);
  }
  if (st.want_surface && !st.surface) keep(st, std::move(surface));
}

void SpriteCache::collect() {
  if (!workers_) return;
  for (auto& done : workers_->take_finished()) arrived_.push_back(std::move(done));
  // Making textures of big rasters costs milliseconds each: past this
  // frame's share, the rest waits for the next frames.
  const Uint64 began = SDL_GetPerformanceCounter();
  const auto share = static_cast<Uint64>(kCollectSecondsPerFrame * static_cast<double>(SDL_GetPerformanceFrequency()));
  while (!arrived_.empty() && (!collect_in_share_ || SDL_GetPerformanceCounter() - began < share)) {
    RasterWorkers::Finished done = std::move(arrived_.front());
    arrived_.pop_front();
    const auto it = pending_.find(done.ticket);
    if (it == pending_.end()) continue;
    const Place place = it->second;
    pending_.erase(it);
    Sprite& sp = *place.sprite;
    if (place.exact) {
      if (auto e = sp.exact.find(*place.exact); e != sp.exact.end()) deliver(e->second, std::move(done.surface));
    } else if (auto e = sp.steps.find(place.step); e != sp.steps.end()) {
      deliver(e->second, std::move(done.surface));
    }
  }
}

void SpriteCache::finish_all() {
  if (!workers_) return;
  workers_->wait_all();
  collect_in_share_ = false;
  collect();
  collect_in_share_ = true;
}

SDL_Texture* SpriteCache::texture(Sprite& sprite, float drawn_width) {
  const int step = step_of(sprite, drawn_width);
  Sprite::Step& st = step_entry(sprite, step);
  if (!st.texture && !st.failed) {
    st.want_texture = true;
    request(st, {&sprite, step, std::nullopt}, step_work(sprite, step), RasterWorkers::Urgency::Now);
  }
  if (st.texture) return st.texture.get();
  // Until it arrives (or when it cannot be made), the nearest step that exists.
  Sprite::Step* nearest = nullptr;
  // Measured in steps, not pixels: with step 3 wanted and textures at 0 and 5, step 5 is used.
  int distance = 0;
  for (auto& [k, other] : sprite.steps) {
    if (other.texture && (!nearest || std::abs(k - step) < distance)) {
      nearest = &other;
      distance = std::abs(k - step);
    }
  }
  if (!nearest) {
    // Counts only a raster still on its way; a failed one will not arrive, so it is not worth
    // waiting for.
    if (st.ticket != 0) ++unready_;
    return nullptr;
  }
  nearest->last_used = frame_;
  return nearest->texture.get();
}

void SpriteCache::prefetch(Sprite& sprite, float drawn_width) {
  // Without workers the raster would be made right here, holding up the very frame this is meant
  // to spare.
  if (!workers_) return;
  const int step = step_of(sprite, drawn_width);
  Sprite::Step& st = step_entry(sprite, step);
  if (st.texture || st.failed || st.ticket != 0) return;
  st.want_texture = true;
  request(st, {&sprite, step, std::nullopt}, step_work(sprite, step), RasterWorkers::Urgency::Later);
}

SDL_Surface* SpriteCache::prepare(Sprite& sprite, float drawn_width, int width, int height, bool copies, bool& made) {
  made = false;
  if (!workers_) return nullptr;  // rasters are made when asked for
  if (bake_ && !copies) {
    // Drawn from a step's texture.
    prefetch(sprite, drawn_width);
    const Sprite::Step& st = step_entry(sprite, step_of(sprite, drawn_width));
    made = st.texture != nullptr || st.failed;
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide) return nullptr;
  const Pose size{width, height};
  Sprite::Step& st = entry(sprite, size);
  if (st.failed) {
    made = true;
    return nullptr;
  }
  if (bake_) {
    if (!st.surface) {
      st.want_surface = true;
      request(st, {&sprite, 0, size}, sized_work(sprite, width, height), RasterWorkers::Urgency::Later);
    }
    return st.surface.get();
  }
  if (!st.texture) {
    st.want_texture = true;
    request(st, {&sprite, 0, size}, sized_work(sprite, width, height), RasterWorkers::Urgency::Later);
  }
  made = st.texture != nullptr;
  return nullptr;
}

SpriteCache::Sprite::Step& SpriteCache::entry(Sprite& sprite, const Pose& pose) {
  Sprite::Step& st = sprite.exact[pose];
  st.last_used = frame_;
  return st;
}


// `st` must carry the current frame's stamp before this call, which entry() and deliver() see to;
// otherwise the eviction at the end could remove it.
void SpriteCache::keep(Sprite::Step& st, SurfacePtr surface) {
  // Run-length coded, SDL skips its clear pixels, copies opaque runs whole
  // and blends only the rest: far faster than blending every pixel. (The
  // coding drops the colour of clear pixels, so textures are made from
  // fresh rasters, never from these.)
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(surface.get(), 1);
  // Taken before the move, and from width and height, so it does not reflect the run-length
  // coding.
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
  // Refused before an entry is created, so empty and oversized requests leave nothing behind.
  if (!drawable_size(width, height)) return nullptr;
  const Pose size{width, height};
  Sprite::Step& st = entry(sprite, size);
  if (!st.texture && !st.failed) {
    st.want_texture = true;
    request(st, {&sprite, 0, size}, sized_work(sprite, width, height), RasterWorkers::Urgency::Now);
  }
  return st.texture.get();
}

SpriteCache::Posed SpriteCache::posed(Sprite& sprite, const Pose& pose) {
  if (!bake_ || !drawable_size(pose.w, pose.h)) return {};
  const auto [pad_x, pad_y] = pads_for(pose);
  Sprite::Step& st = entry(sprite, pose);
  bool coming = false;
  if (!st.surface && !st.failed) {
    if (pose.plain()) {
      st.want_surface = true;
      request(st, {&sprite, 0, pose}, sized_work(sprite, pose.w, pose.h), RasterWorkers::Urgency::Now);
      coming = st.ticket != 0;
    } else if (workers_ && static_cast<double>(baked_this_frame_) >=
                               kBakeSecondsPerFrame * static_cast<double>(SDL_GetPerformanceFrequency())) {
      coming = true;  // this frame has baked enough
    } else if (SDL_Texture* plain = exact_texture(sprite, pose.w, pose.h)) {
      // Turning needs the renderer: baked here, from the exact raster.
      const Uint64 began = SDL_GetPerformanceCounter();
      SurfacePtr s = bake(*plain, pose, pad_x, pad_y);
      baked_this_frame_ += SDL_GetPerformanceCounter() - began;
      if (s) {
        keep(st, std::move(s));
      } else {
        st.failed = true;
      }
    } else if (entry(sprite, Pose{pose.w, pose.h}).failed) {
      st.failed = true;
    } else {
      coming = true;  // the exact raster to bake from is on its way
    }
  }
  if (!st.surface) return {nullptr, 0, 0, coming};
  return {st.surface.get(), pad_x, pad_y, false};
}

// Draws `plain` with the pose's turn, flips and tint into a temporary target and reads the pixels
// back. The renderer's target, blend mode and colour, and the modes of `plain`, are shared with
// normal drawing, so they are put back even when the copy fails.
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
    // With blending off, the clear writes transparent pixels, so the padding around the pose stays
    // clear.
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
    // The null centre turns the sprite about the middle of `dst`, which equal pads keep at the
    // texture's middle. The pixels must be read while `out` is still the target.
    ok = SDL_RenderCopyEx(&renderer_, &plain, nullptr, &dst, pose.angle, nullptr,
                          static_cast<SDL_RendererFlip>(flips)) == 0 &&
         SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetTextureBlendMode(&plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(&plain, 255, 255, 255);
    SDL_SetTextureAlphaMod(&plain, 255);
    SDL_SetTextureScaleMode(&plain, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  // Must happen before `out` is destroyed on return, so that the renderer does not keep a target
  // that is gone.
  SDL_SetRenderTarget(&renderer_, previous);
  SDL_SetRenderDrawBlendMode(&renderer_, draw_blend);
  SDL_SetRenderDrawColor(&renderer_, dr, dg, db, da);
  ++bakes_;
  if (!ok) return nullptr;
  return pixels;
}

void SpriteCache::end_frame() {
  // After a new scene's first frame, everything it draws or will draw has
  // been asked for: the rest belongs to the scene left behind.
  if (frame_ == scene_frame_) dropping_ = true;
  if (dropping_) drop_some_left_behind();
  if (frame_ % kIdleExactFrames == 0) drop_idle_exact();
  evict();
  ++frame_;
  unready_ = 0;
  baked_this_frame_ = 0;
}

void SpriteCache::drop_some_left_behind() {
  // Freeing a scene's rasters at once gives tens of megabytes back to the
  // system in one frame: a few each frame instead.
  std::size_t freed = 0;
  auto left_behind = [&](auto& entries) {
    for (auto it = entries.begin(); it != entries.end() && freed < kDropBytesPerFrame;) {
      if (it->second.last_used < scene_frame_ && it->second.ticket == 0) {
        freed += it->second.bytes;
        bytes_ -= it->second.bytes;
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  };
  for (auto& [name, sp] : sprites_) {
    left_behind(sp->steps);
    left_behind(sp->exact);
    if (freed >= kDropBytesPerFrame) return;
  }
  dropping_ = false;
}

void SpriteCache::drop_idle_exact() {
  for (auto& [name, sp] : sprites_) {
    std::erase_if(sp->exact, [&](const auto& e) {
      const Sprite::Step& st = e.second;
      if (!st.texture || st.surface || st.ticket != 0 || st.last_used + kIdleExactFrames > frame_) return false;
      bytes_ -= st.bytes;
      return true;
    });
  }
}

void SpriteCache::evict() {
  if (bytes_ <= budget_) return;
  // Which go is the budget's rule (platform/view/sprite_budget.h); here, where each raster is.
  struct Where {
    Sprite* sprite;
    int step;
    std::optional<Pose> exact;  // empty for a step
  };
  std::vector<HeldRaster> held;
  std::vector<Where> places;
  for (auto& [name, sp] : sprites_) {
    for (auto& [k, st] : sp->steps) {
      held.push_back({st.last_used, st.bytes, st.texture != nullptr, st.ticket != 0});
      places.push_back({sp.get(), k, std::nullopt});
    }
    for (auto& [k, st] : sp->exact) {
      held.push_back({st.last_used, st.bytes, true, st.ticket != 0});
      places.push_back({sp.get(), 0, k});
    }
  }
  for (const std::size_t i : rasters_to_drop(held, bytes_, budget_, frame_)) {
    const Where& v = places[i];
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
