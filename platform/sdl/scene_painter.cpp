#include "platform/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/view/camera.h"
#include "platform/view/sprite_assets.h"
#include "platform/render/sprite_mask.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace engine::sdl {

namespace {

// Frames a sprite keeps its drawn size before it gets a raster of that size.
constexpr int kSteadyFrames = 10;

constexpr char kDotSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='32' r='31' fill='#ffffff'/></svg>";

std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (!a) return b;
  if (!b) return a;
  const float x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
  const float x1 = std::min(a->x + a->w, b->x + b->w), y1 = std::min(a->y + a->h, b->y + b->h);
  return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_Color to_sdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

int whole_pixels(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// The dot rasterised `size` pixels wide (0: its own size), in the format the
// software renderer blends fastest; null when SDL2_image gives another size.
TexturePtr dot_of_size(SDL_Renderer& renderer, int size) {
  SDL_RWops* rw = SDL_RWFromConstMem(kDotSvg, static_cast<int>(sizeof(kDotSvg) - 1));
  if (!rw) return nullptr;
  SurfacePtr dot(IMG_LoadSizedSVG_RW(rw, size, size));
  SDL_RWclose(rw);
  if (!dot || (size > 0 && (dot->w != size || dot->h != size))) return nullptr;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(dot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  TexturePtr tex(SDL_CreateTextureFromSurface(&renderer, argb ? argb.get() : dot.get()));
  if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  return tex;
}

}  // namespace

Uint8 channel(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

Vec2 ScenePainter::View::to_drawable(float x, float y) const {
  return box.to_drawable({kReferenceWidth * 0.5f + (x - center.x) * ref_per_unit,
                          kReferenceHeight * 0.5f + (y - center.y) * ref_per_unit});
}

ScenePainter::ScenePainter(SDL_Renderer& renderer, Engine& engine, PainterOptions options)
    : renderer_(renderer),
      engine_(engine),
      sprites_(renderer,
               options.sprites_dir.empty() ? engine.project().assets_dir / "sprites" : options.sprites_dir,
               engine.log(), sprite_assets(engine), options.sprite_budget, options.rasterise_in_background),
      texts_(renderer, options.font_file, engine.log()),
      reveal_wait_(options.reveal_wait) {
  dot_ = dot_of_size(renderer_, 0);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

std::optional<SpriteShape> ScenePainter::CachedShapes::shape(const std::string& name, std::string_view kind,
                                                           const SceneObject& object) {
  SpriteCache::Sprite* sp = sprites_.find(name, {kind, object.name(), "sprite"});
  if (!sp) return std::nullopt;
  return SpriteShape{sp->metrics.world_size(), sp->metrics.pivot, sp};
}

std::optional<PixelRect> ScenePainter::pixel_clip(const std::optional<WorldBox>& clip) const {
  if (!clip) return std::nullopt;
  // World y grows upwards, drawable y downwards.
  const Vec2 a = view_.to_drawable(clip->min.x, clip->max.y);
  const Vec2 b = view_.to_drawable(clip->max.x, clip->min.y);
  return PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
}

// ---- drawing ----

void ScenePainter::apply_clip(const std::optional<PixelRect>& clip) {
  const auto limited = intersect(clip, view_.box.viewport());
  const float x0 = std::floor(limited->x + 0.5f), y0 = std::floor(limited->y + 0.5f);
  const float x1 = std::floor(limited->x + limited->w + 0.5f), y1 = std::floor(limited->y + limited->h + 0.5f);
  const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), std::max(0, static_cast<int>(x1 - x0)),
                   std::max(0, static_cast<int>(y1 - y0))};
  if (clip_set_ && current_clip_ && current_clip_->x == r.x && current_clip_->y == r.y && current_clip_->w == r.w &&
      current_clip_->h == r.h) {
    return;
  }
  SDL_RenderSetClipRect(&renderer_, &r);
  current_clip_ = r;
  clip_set_ = true;
}

bool ScenePainter::draw(Engine& engine) {
  sprites_.collect();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(&renderer_, &w, &h);
  view_.box = Letterbox(w, h);
  ++frame_;
  screen_ = copy_target();
  clip_set_ = false;
  SDL_RenderSetClipRect(&renderer_, nullptr);
  const Camera* cam = Camera::main(engine);
  const PixelRect& vp = view_.box.viewport();
  // The camera's background covers the output unless it is letterboxed.
  if (!cam || vp.x > 0.0f || vp.y > 0.0f || vp.x + vp.w < static_cast<float>(w) ||
      vp.y + vp.h < static_cast<float>(h)) {
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
  }
  has_camera_ = cam != nullptr;
  if (!cam) {
    if (reported_.insert("camera:" + engine.scene_name()).second) {
      engine.log().error("scene '" + engine.scene_name() + "' has no live Camera: nothing is drawn");
    }
  } else {
    const Vec3 c = cam->object().world_position();
    view_.center = {c.x, c.y};
    view_.ref_per_unit = cam->size > 0.0f ? kReferenceHeight / (2.0f * cam->size) : 0.0f;
    const SDL_Color bg = to_sdl(cam->background);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_FRect full{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRectF(&renderer_, &full);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    list_.build(engine, shapes_);
    for (const DrawItem& item : list_.items()) draw_item(item);
  }
  SDL_RenderSetClipRect(&renderer_, nullptr);
  std::erase_if(held_, [&](const auto& entry) { return entry.second.seen != frame_; });
  if (prefetch_due_ && has_camera_) {
    prefetch(engine);
    prefetch_due_ = false;
  }
  bool show = true;
  if (scene_began_ != 0) {
    const double waited =
        static_cast<double>(SDL_GetPerformanceCounter() - scene_began_) / static_cast<double>(SDL_GetPerformanceFrequency());
    show = sprites_.unready() == 0 || waited >= reveal_wait_;
    if (show) scene_began_ = 0;
  }
  // SDL queues drawing until a present: a frame not shown would pile its
  // work onto the next one.
  if (!show) SDL_RenderFlush(&renderer_);
  sprites_.end_frame();
  texts_.end_frame();
  return show;
}

void ScenePainter::draw_item(const DrawItem& item) {
  item_clip_ = pixel_clip(item.clip);
  apply_clip(item_clip_);
  switch (item.kind) {
    case DrawKind::Sprite:
      draw_sprite(item);
      break;
    case DrawKind::Particles:
      draw_particles(item);
      break;
    case DrawKind::Image: {
      const auto& im = static_cast<const UiImage&>(*item.component);
      draw_ui_sprite(item, static_cast<int>(im.fill_method), im.fill_amount(), "UiImage");
      break;
    }
    case DrawKind::ButtonPicture:
      draw_ui_sprite(item, 0, 1.0f, "UiButton");
      break;
    case DrawKind::Text:
      draw_text(item);
      break;
  }
}

void ScenePainter::draw_sprite(const DrawItem& item) {
  auto* sp = static_cast<SpriteCache::Sprite*>(item.art);
  if (!sp) return;
  const Quad& q = item.quad;
  const float k = view_.drawable_per_unit();
  const float drawn = std::fabs(q.size.x) * k;
  if (drawn < 0.01f) return;
  if (draw_held(*item.component, *sp, q, item.tint, item.flip_x)) return;
  if (SDL_Texture* tex = sprites_.texture(*sp, drawn)) draw_quad(tex, q, item.tint, item.flip_x, false);
}

SDL_Surface* ScenePainter::copy_target() {
  // Only the software renderer draws into the window's surface, and only
  // when no texture is its target and it neither offsets nor scales.
  if (!sprites_.bakes_poses() || SDL_GetRenderTarget(&renderer_)) return nullptr;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(&renderer_, &viewport);
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(&renderer_, &sx, &sy);
  if (viewport.x != 0 || viewport.y != 0 || sx != 1.0f || sy != 1.0f) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(&renderer_);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool ScenePainter::held(const Component& who, const Pose& pose) {
  Held& h = held_[&who];
  h.frames = h.seen + 1 == frame_ && h.pose == pose ? h.frames + 1 : 0;
  h.pose = pose;
  h.seen = frame_;
  return h.frames >= kSteadyFrames;
}

bool ScenePainter::draw_held(const Component& who, SpriteCache::Sprite& sprite, const Quad& q, const Color& color,
                             bool flip_x, const Fill& fill) {
  const float k = view_.drawable_per_unit();
  const float fw = std::fabs(q.size.x) * k, fh = std::fabs(q.size.y) * k;
  const SDL_Color c = to_sdl(color);
  const Pose pose{whole_pixels(fw), whole_pixels(fh), q.rotation == 0.0f ? 0.0f : -q.rotation,
                  flip_x != (q.size.x < 0.0f), q.size.y < 0.0f, c.r, c.g, c.b, c.a};
  if (!held(who, pose) || pose.w <= 0 || pose.h <= 0) return false;
  const bool whole = fill.x0 == 0 && fill.y0 == 0 && fill.x1 == 1 && fill.y1 == 1;
  if (!whole && pose.angle != 0.0f) return false;
  if (!sprites_.bakes_poses()) {
    // A raster of the drawn size; the renderer turns and tints it.
    SDL_Texture* exact = sprites_.exact_texture(sprite, pose.w, pose.h);
    if (!exact) return false;
    draw_quad(exact, q, color, flip_x, false, fill);
    return true;
  }
  if (c.a == 0) return true;  // nothing shows
  if (!screen_) return false;
  const std::size_t bakes = sprites_.bakes();
  const SpriteCache::Posed posed = sprites_.posed(sprite, pose);
  if (sprites_.bakes() != bakes) {
    clip_set_ = false;  // baking drew into another target
    apply_clip(item_clip_);
  }
  if (!posed.surface) return false;
  // The pose is baked about the rectangle's centre: find where the turn
  // about the pivot puts that centre.
  const Vec2 p = view_.to_drawable(q.at.x, q.at.y);
  const Vec2 pivot{pose.flip_x ? 1.0f - q.pivot.x : q.pivot.x, pose.flip_y ? 1.0f - q.pivot.y : q.pivot.y};
  const float dx = (0.5f - pivot.x) * fw, dy = (pivot.y - 0.5f) * fh;
  const float rad = pose.angle * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const float cx = p.x + dx * cs - dy * sn, cy = p.y + dx * sn + dy * cs;
  const int tw = pose.w + 2 * posed.pad_x, th = pose.h + 2 * posed.pad_y;
  const int left = whole_pixels(cx - 0.5f * static_cast<float>(tw));
  const int top = whole_pixels(cy - 0.5f * static_cast<float>(th));
  SDL_Rect src{0, 0, tw, th};
  if (!whole) {
    const int x0 = whole_pixels(fill.x0 * static_cast<float>(pose.w));
    const int x1 = whole_pixels(fill.x1 * static_cast<float>(pose.w));
    const int y0 = whole_pixels((1.0f - fill.y1) * static_cast<float>(pose.h));
    const int y1 = whole_pixels((1.0f - fill.y0) * static_cast<float>(pose.h));
    if (x1 <= x0 || y1 <= y0) return true;
    src = {x0, y0, x1 - x0, y1 - y0};
  }
  blit(*posed.surface, src, {left + src.x, top + src.y, src.w, src.h});
  return true;
}

void ScenePainter::blit(SDL_Surface& surface, SDL_Rect src, SDL_Rect at) {
  // Straight onto the target the renderer draws into, after what it has
  // queued, within the item's clip (the renderer sets its own again).
  SDL_RenderFlush(&renderer_);
  SDL_SetClipRect(screen_, current_clip_ ? &*current_clip_ : nullptr);
  SDL_BlitSurface(&surface, &src, screen_, &at);
}

SDL_Texture* ScenePainter::dot_texture(int size) {
  if (size <= 0 || size > 1024) return nullptr;
  if (auto it = sized_dots_.find(size); it != sized_dots_.end()) return it->second.get();
  if (sized_dots_.size() >= 16) sized_dots_.clear();
  return sized_dots_.emplace(size, dot_of_size(renderer_, size)).first->second.get();
}

void ScenePainter::draw_particles(const DrawItem& item) {
  const auto& e = static_cast<const ParticleEmitter&>(*item.component);
  const float k = view_.drawable_per_unit();
  Vec2 size{e.size, e.size};
  SpriteCache::Sprite* sp = nullptr;
  if (!e.sprite.empty()) {
    sp = sprites_.find(e.sprite, {"ParticleEmitter", e.object().name(), "sprite"});
    if (sp) {
      const Vec2 ws = sp->metrics.world_size();
      size = {e.size, ws.x > 0.0f ? e.size * ws.y / ws.x : e.size};
    }
  }
  // All of an emitter's particles have one size: a raster of that size is
  // copied without scaling.
  const int pw = whole_pixels(size.x * k), ph = whole_pixels(size.y * k);
  SDL_Texture* tex = sp ? sprites_.exact_texture(*sp, pw, ph) : dot_texture(pw);
  const bool exact = tex != nullptr;
  if (!tex) tex = sp ? sprites_.texture(*sp, size.x * k) : dot_.get();
  if (!tex) return;
  const SDL_Color c = to_sdl(e.color);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  for (const Particle& pt : e.particles()) {
    const float life = pt.lifetime > 0.0f ? std::clamp(1.0f - pt.age / pt.lifetime, 0.0f, 1.0f) : 0.0f;
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(c.a * life));
    const Vec2 at = view_.to_drawable(pt.position.x, pt.position.y);
    if (exact) {
      const SDL_Rect dst{whole_pixels(at.x - 0.5f * static_cast<float>(pw)), whole_pixels(at.y - 0.5f * static_cast<float>(ph)),
                         pw, ph};
      SDL_RenderCopy(&renderer_, tex, nullptr, &dst);
    } else {
      const SDL_FRect dst{at.x - size.x * k * 0.5f, at.y - size.y * k * 0.5f, size.x * k, size.y * k};
      SDL_RenderCopyF(&renderer_, tex, nullptr, &dst);
    }
  }
}

void ScenePainter::draw_ui_sprite(const DrawItem& item, int fill_method, float fill_amount, const char* kind) {
  const SceneObject& o = item.component->object();
  const Quad& q = item.quad;
  const Color& color = item.tint;
  const std::string sprite(item.picture);
  SpriteCache::Sprite* sp = nullptr;
  if (!sprite.empty()) {
    sp = sprites_.find(sprite, {kind, o.name(), "sprite"});
    if (!sp) return;
  }
  const float drawn = std::fabs(q.size.x) * view_.drawable_per_unit();
  auto draw = [&](const Fill& fill) {
    if (sp && drawn >= 0.01f && draw_held(*item.component, *sp, q, color, false, fill)) return;
    SDL_Texture* tex = sp ? sprites_.texture(*sp, drawn) : nullptr;
    if (sp && !tex) return;
    draw_quad(tex, q, color, false, false, fill);
  };
  const float a = std::isnan(fill_amount) ? 0.0f : std::clamp(fill_amount, 0.0f, 1.0f);
  switch (static_cast<FillMethod>(fill_method)) {
    case FillMethod::Horizontal:
      if (a > 0.0f) draw({0, 0, a, 1});
      break;
    case FillMethod::Vertical:
      if (a > 0.0f) draw({0, 0, 1, a});
      break;
    case FillMethod::Radial:
      if (a > 0.0f) {
        SDL_Texture* tex = sp ? sprites_.texture(*sp, drawn) : nullptr;
        if (!sp || tex) draw_radial(tex, q, color, a);
      }
      break;
    case FillMethod::None:
      draw({});
      break;
  }
}

void ScenePainter::draw_text(const DrawItem& item) {
  const auto& t = static_cast<const UiText&>(*item.component);
  const SceneObject& o = t.object();
  const Quad& wr = item.quad;
  const float k = view_.drawable_per_unit();
  const float unit = std::fabs(o.world_scale().y) * k;  // drawable pixels per canvas unit
  const int px = static_cast<int>(std::lround(t.font_size * unit));
  if (px <= 0) return;
  const int wrap = static_cast<int>(std::fabs(wr.size.x) * k);
  // Rendered in its colour: a tinted copy is ten times slower in software.
  const SDL_Color c = to_sdl(t.color);
  const TextCache::Rendered r = texts_.render(t.text, px, wrap, c.r, c.g, c.b);
  if (!r.texture) return;
  // Centred in the rectangle at the size it was rendered.
  if (r.surface && screen_ && wr.rotation == 0.0f && c.a == 255) {
    const Vec2 p = view_.to_drawable(wr.at.x, wr.at.y);
    blit(*r.surface, {0, 0, r.width, r.height},
         {static_cast<int>(std::lround(p.x - 0.5f * static_cast<float>(r.width))),
          static_cast<int>(std::lround(p.y - 0.5f * static_cast<float>(r.height))), r.width, r.height});
    return;
  }
  const Quad q{wr.at, {r.width / k, r.height / k}, {0.5f, 0.5f}, wr.rotation};
  draw_quad(r.texture, q, Color{1, 1, 1, t.color.a}, false, false);
}

void ScenePainter::draw_quad(SDL_Texture* texture, const Quad& q, const Color& color, bool flip_x, bool flip_y,
                             const Fill& fill) {
  const float k = view_.drawable_per_unit();
  const float w = std::fabs(q.size.x) * k, h = std::fabs(q.size.y) * k;
  if (w <= 0.0f || h <= 0.0f) return;
  flip_x = flip_x != (q.size.x < 0.0f);
  flip_y = flip_y != (q.size.y < 0.0f);
  const Vec2 pivot{flip_x ? 1.0f - q.pivot.x : q.pivot.x, flip_y ? 1.0f - q.pivot.y : q.pivot.y};
  const Vec2 p = view_.to_drawable(q.at.x, q.at.y);
  const float left = p.x - pivot.x * w, top = p.y - (1.0f - pivot.y) * h;
  const SDL_FRect dst{left + fill.x0 * w, top + (1.0f - fill.y1) * h, (fill.x1 - fill.x0) * w,
                      (fill.y1 - fill.y0) * h};
  const SDL_Color c = to_sdl(color);
  if (!texture) {
    if (q.rotation == 0.0f) {
      // Opaque fills skip blending, which costs the software renderer dearly.
      SDL_SetRenderDrawBlendMode(&renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(&renderer_, &dst);
      SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    // A rotated plain rectangle: two triangles about the pivot.
    const float rad = -q.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float x, float y) {
      const float dx = x - p.x, dy = y - p.y;
      return SDL_Vertex{{p.x + dx * cs - dy * sn, p.y + dx * sn + dy * cs}, c, {0, 0}};
    };
    const SDL_Vertex v[4] = {corner(dst.x, dst.y), corner(dst.x + dst.w, dst.y),
                             corner(dst.x + dst.w, dst.y + dst.h), corner(dst.x, dst.y + dst.h)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer_, nullptr, v, 4, idx, 6);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const bool whole = fill.x0 == 0 && fill.y0 == 0 && fill.x1 == 1 && fill.y1 == 1;
  SDL_Rect src{0, 0, tw, th};
  if (!whole) {
    src = {static_cast<int>(std::lround(fill.x0 * tw)), static_cast<int>(std::lround((1.0f - fill.y1) * th)),
           std::max(1, static_cast<int>(std::lround((fill.x1 - fill.x0) * tw))),
           std::max(1, static_cast<int>(std::lround((fill.y1 - fill.y0) * th)))};
  }
  if (q.rotation == 0.0f && !flip_x && !flip_y) {
    // A texture of the drawn size goes on whole pixels, so the software
    // renderer copies it without scaling (it truncates 79.99 to 79).
    if (whole && std::lround(dst.w) == tw && std::lround(dst.h) == th) {
      const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), tw, th};
      SDL_RenderCopy(&renderer_, texture, nullptr, &at);
      return;
    }
    SDL_RenderCopyF(&renderer_, texture, whole ? nullptr : &src, &dst);
    return;
  }
  const int flips = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  const SDL_FPoint centre{p.x - dst.x, p.y - dst.y};
  SDL_RenderCopyExF(&renderer_, texture, whole ? nullptr : &src, &dst, -q.rotation, &centre,
                    static_cast<SDL_RendererFlip>(flips));
}

void ScenePainter::draw_radial(SDL_Texture* texture, const Quad& q, const Color& color, float amount) {
  const float k = view_.drawable_per_unit();
  const float w = std::fabs(q.size.x) * k, h = std::fabs(q.size.y) * k;
  const Vec2 p = view_.to_drawable(q.at.x, q.at.y);
  const float rad = q.rotation * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const SDL_Color c = to_sdl(color);
  // fx, fy: fractions of the rectangle from its bottom left.
  auto vertex = [&](float fx, float fy) {
    const float lx = (fx - q.pivot.x) * w, ly = (fy - q.pivot.y) * h;
    return SDL_Vertex{{p.x + lx * cs - ly * sn, p.y - (lx * sn + ly * cs)}, c, {fx, 1.0f - fy}};
  };
  // Clockwise from the top: the sweep's edge runs along the border, so the
  // corners it passes are vertices of the fan.
  const float sweep = 360.0f * amount;
  std::vector<float> angles{0.0f};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    if (corner < sweep) angles.push_back(corner);
  }
  angles.push_back(sweep);
  std::vector<SDL_Vertex> v{vertex(0.5f, 0.5f)};
  for (float deg : angles) {
    const float a = deg * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(a), dy = std::cos(a);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    v.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
  }
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
  }
  SDL_RenderGeometry(&renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

// ---- a new scene ----

namespace {
class NoticeLoads : public Service {
 public:
  explicit NoticeLoads(std::weak_ptr<ScenePainter> painter) : painter_(std::move(painter)) {}
  void scene_loaded(Engine& engine) override {
    if (auto p = painter_.lock()) p->scene_loaded(engine);
  }

 private:
  std::weak_ptr<ScenePainter> painter_;
};
}  // namespace

std::unique_ptr<Service> ScenePainter::load_hook() { return std::make_unique<NoticeLoads>(weak_from_this()); }

void ScenePainter::scene_loaded(const Engine& engine) {
  for (const auto& o : engine.objects()) {
    for (const auto& comp : o->components()) {
      const Component* c = comp.get();
      if (const auto* r = dynamic_cast<const SpriteRenderer*>(c); r && !r->sprite.empty()) {
        sprites_.find(r->sprite, {"SpriteRenderer", o->name(), "sprite"});
      } else if (const auto* im = dynamic_cast<const UiImage*>(c); im && !im->sprite.empty()) {
        sprites_.find(im->sprite, {"UiImage", o->name(), "sprite"});
      } else if (const auto* b = dynamic_cast<const UiButton*>(c); b && !b->sprite.empty()) {
        sprites_.find(b->sprite, {"UiButton", o->name(), "sprite"});
      } else if (const auto* e = dynamic_cast<const ParticleEmitter*>(c); e && !e->sprite.empty()) {
        sprites_.find(e->sprite, {"ParticleEmitter", o->name(), "sprite"});
      } else if (const auto* m = dynamic_cast<const SpriteMask*>(c); m && !m->sprite.empty()) {
        sprites_.find(m->sprite, {"SpriteMask", o->name(), "sprite"});
      }
    }
  }
  scene_began_ = SDL_GetPerformanceCounter();
  // Sizes are known once the scene's canvases are laid out: after its first frame.
  prefetch_due_ = true;
}

void ScenePainter::prefetch(const Engine& engine) {
  const float k = view_.drawable_per_unit();
  // Past twice the view a sprite shows only in part, or is not placed yet
  // (under a canvas never laid out): not worth rasterising ahead.
  const float most_w = 2.0f * view_.box.viewport().w, most_h = 2.0f * view_.box.viewport().h;
  for (const auto& o : engine.objects()) {
    for (const auto& comp : o->components()) {
      const auto* r = dynamic_cast<const SpriteRenderer*>(comp.get());
      if (!r || r->sprite.empty()) continue;
      auto* sp = sprites_.find(r->sprite, {"SpriteRenderer", o->name(), "sprite"});
      if (!sp) continue;
      const Vec2 ws = sp->metrics.world_size();
      const Vec3 scale = o->world_scale();
      const float w = std::fabs(ws.x * scale.x) * k, h = std::fabs(ws.y * scale.y) * k;
      if (w <= most_w && h <= most_h) sprites_.prefetch(*sp, w);
    }
  }
}

}  // namespace engine::sdl
