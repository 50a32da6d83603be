/*
 * Turns world-space quads, sweeps and clips into SDL render calls. View maps points from world
 * units, where y grows upwards, to drawable pixels; the drawing functions scale sizes separately
 * and build their rectangles around the mapped pivot. ClipRect remembers the last rectangle it set
 * and skips equal ones, so after a change of render target it must be told to forget before the
 * next apply.
 */
#include "platform/sdl/draw_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/view/camera.h"

namespace engine::sdl {

namespace {

// White, so that multiplying it by a colour gives exactly that colour.
constexpr char kDotSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='32' r='31' fill='#ffffff'/></svg>";

}  // namespace

// The offset from the camera's centre becomes reference pixels around the middle of the reference
// screen; the letterbox then maps those to the output.
Vec2 View::to_drawable(float x, float y) const {
  return box.to_drawable({kReferenceWidth * 0.5f + (x - center.x) * ref_per_unit,
                          kReferenceHeight * 0.5f + (y - center.y) * ref_per_unit});
}

Uint8 channel(float v) {
  // Written as a negated comparison so that NaN, which compares false, leaves here and never
  // reaches lround. A value of 0.5 gives 127.5, rounded to 128.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color to_sdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Halves go up for either sign: 2.5 gives 3 and -0.5 gives 0, where lround would give -1.
int whole_pixels(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// An absent rectangle means no limit, not an empty area. Rectangles that do not meet give zero
// width or height, which still clips: spans 0 to 10 and 20 to 25 give width 0 at 20.
std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (!a) return b;
  if (!b) return a;
  const float x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
  const float x1 = std::min(a->x + a->w, b->x + b->w), y1 = std::min(a->y + a->h, b->y + b->h);
  return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<PixelRect> pixel_clip(const View& view, const std::optional<WorldBox>& clip) {
  if (!clip) return std::nullopt;
  // World y grows upwards, drawable y downwards.
  const Vec2 a = view.to_drawable(clip->min.x, clip->max.y);
  const Vec2 b = view.to_drawable(clip->max.x, clip->min.y);
  return PixelRect{a.x, a.y, b.x - a.x, b.y - a.y};
}

void ClipRect::apply(const View& view, const std::optional<PixelRect>& clip) {
  const auto limited = intersect(clip, view.box.screen());
  // Edges are rounded, not the width, so clips that share an edge meet without a gap: x 10.4 with
  // width 5.2 becomes 10 to 16.
  const float x0 = std::floor(limited->x + 0.5f), y0 = std::floor(limited->y + 0.5f);
  const float x1 = std::floor(limited->x + limited->w + 0.5f), y1 = std::floor(limited->y + limited->h + 0.5f);
  const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), std::max(0, static_cast<int>(x1 - x0)),
                   std::max(0, static_cast<int>(y1 - y0))};
  if (set_ && current_ && current_->x == r.x && current_->y == r.y && current_->w == r.w &&
      current_->h == r.h) {
    return;
  }
  SDL_RenderSetClipRect(&renderer_, &r);
  current_ = r;
  set_ = true;
}

void ClipRect::reset() {
  SDL_RenderSetClipRect(&renderer_, nullptr);
  // The old rectangle stays in current_; set_ alone tells apply that the renderer no longer holds
  // it.
  set_ = false;
}

TexturePtr dot_of_size(SDL_Renderer& renderer, int size) {
  SDL_RWops* rw = SDL_RWFromConstMem(kDotSvg, static_cast<int>(sizeof(kDotSvg) - 1));
  if (!rw) return nullptr;
  SurfacePtr dot(IMG_LoadSizedSVG_RW(rw, size, size));
  // The SVG loader leaves the stream open, so it is closed here, before any return that follows.
  SDL_RWclose(rw);
  if (!dot || (size > 0 && (dot->w != size || dot->h != size))) return nullptr;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(dot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  TexturePtr tex(SDL_CreateTextureFromSurface(&renderer, argb ? argb.get() : dot.get()));
  if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  return tex;
}

void draw_quad(SDL_Renderer& renderer, const View& view, SDL_Texture* texture, const Quad& q, const Color& color,
               bool flip_x, bool flip_y, const Fill& fill) {
  const float k = view.drawable_per_unit();
  const float w = std::fabs(q.size.x) * k, h = std::fabs(q.size.y) * k;
  if (w <= 0.0f || h <= 0.0f) return;
  // A negative size mirrors the quad, and a requested flip on the same axis cancels it. The pivot
  // is mirrored too, so it stays on the same point of the picture.
  flip_x = flip_x != (q.size.x < 0.0f);
  flip_y = flip_y != (q.size.y < 0.0f);
  const Vec2 pivot{flip_x ? 1.0f - q.pivot.x : q.pivot.x, flip_y ? 1.0f - q.pivot.y : q.pivot.y};
  // A turn that moves no corner by half a pixel (a car's physics tilt) would
  // still be drawn by the software renderer as a one-pixel step across the picture.
  const float reach = std::hypot(std::max(pivot.x, 1.0f - pivot.x) * w, std::max(pivot.y, 1.0f - pivot.y) * h);
  // The angle in radians times the farthest corner's distance is how far that corner moves. For
  // 200 by 100 pixels about the centre the reach is about 112, so 0.2 degrees moves it 0.39 and is
  // dropped, while 0.3 degrees is kept.
  const float rotation =
      std::fabs(q.rotation) * std::numbers::pi_v<float> / 180.0f * reach < 0.5f ? 0.0f : q.rotation;
  const Vec2 p = view.to_drawable(q.at.x, q.at.y);
  const float left = p.x - pivot.x * w, top = p.y - (1.0f - pivot.y) * h;
  // Fill fractions count from the bottom: y0 = 0, y1 = 0.25 starts three quarters down and is a
  // quarter high.
  const SDL_FRect dst{left + fill.x0 * w, top + (1.0f - fill.y1) * h, (fill.x1 - fill.x0) * w,
                      (fill.y1 - fill.y0) * h};
  const SDL_Color c = to_sdl(color);
  if (!texture) {
    if (rotation == 0.0f) {
      // Opaque fills skip blending, which costs the software renderer dearly.
      SDL_SetRenderDrawBlendMode(&renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(&renderer, &dst);
      // Blending is restored because untextured geometry, as in the rotated case below, uses the
      // renderer's draw blend mode.
      SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
      return;
    }
    // A rotated plain rectangle: two triangles about the pivot.
    const float rad = -rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float x, float y) {
      const float dx = x - p.x, dy = y - p.y;
      return SDL_Vertex{{p.x + dx * cs - dy * sn, p.y + dx * sn + dy * cs}, c, {0, 0}};
    };
    const SDL_Vertex v[4] = {corner(dst.x, dst.y), corner(dst.x + dst.w, dst.y),
                             corner(dst.x + dst.w, dst.y + dst.h), corner(dst.x, dst.y + dst.h)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer, nullptr, v, 4, idx, 6);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const bool whole = fill.whole();
  SDL_Rect src{0, 0, tw, th};
  if (!whole) {
    // Texture rows count from the top, hence 1 - y1. At least one pixel is taken, so a very thin
    // fill never has an empty source.
    src = {static_cast<int>(std::lround(fill.x0 * tw)), static_cast<int>(std::lround((1.0f - fill.y1) * th)),
           std::max(1, static_cast<int>(std::lround((fill.x1 - fill.x0) * tw))),
           std::max(1, static_cast<int>(std::lround((fill.y1 - fill.y0) * th)))};
  }
  if (rotation == 0.0f && !flip_x && !flip_y) {
    // A texture of the drawn size goes on whole pixels, so the software
    // renderer copies it without scaling (it truncates 79.99 to 79).
    if (whole && std::lround(dst.w) == tw && std::lround(dst.h) == th) {
      const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), tw, th};
      SDL_RenderCopy(&renderer, texture, nullptr, &at);
      return;
    }
    SDL_RenderCopyF(&renderer, texture, whole ? nullptr : &src, &dst);
    return;
  }
  const int flips = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  // SDL measures the centre from the drawn part's corner, so it may lie outside: a 100-pixel quad
  // with a middle pivot, filled from x0 = 0.75, turns about -25.
  const SDL_FPoint centre{p.x - dst.x, p.y - dst.y};
  SDL_RenderCopyExF(&renderer, texture, whole ? nullptr : &src, &dst, -rotation, &centre,
                    static_cast<SDL_RendererFlip>(flips));
}

void draw_radial(SDL_Renderer& renderer, const View& view, SDL_Texture* texture, const Quad& q, const Color& color,
                 float amount) {
  const float k = view.drawable_per_unit();
  const float w = std::fabs(q.size.x) * k, h = std::fabs(q.size.y) * k;
  const Vec2 p = view.to_drawable(q.at.x, q.at.y);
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
    // Strictly less, so a sweep ending on a corner does not add it twice. An amount of 0.25 gives
    // 0, 45 and 90 degrees.
    if (corner < sweep) angles.push_back(corner);
  }
  angles.push_back(sweep);
  std::vector<SDL_Vertex> v{vertex(0.5f, 0.5f)};
  for (float deg : angles) {
    const float a = deg * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(a), dy = std::cos(a);
    // Stretches the direction until its longer component is 0.5, which lands on the border: 45
    // degrees reaches (1, 1) and 90 degrees (1, 0.5).
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    v.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
  }
  std::vector<int> idx;
  // Each triangle joins the centre, vertex 0, to two neighbouring border points.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  if (texture) {
    // The vertices carry the colour, so any tint left by draw_quad is cleared first.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
  }
  SDL_RenderGeometry(&renderer, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

}  // namespace engine::sdl
