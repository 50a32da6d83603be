#include "platform/sdl/held_poses.h"

#include <cmath>
#include <numbers>

namespace engine::sdl {

namespace {

// Frames a sprite keeps its drawn size before it gets a raster of that size.
constexpr int kSteadyFrames = 10;
// Run-length coding a full-screen raster takes milliseconds; a frame that
// prepares a scene spends at most this long on it.
constexpr double kCodingSecondsPerFrame = 0.006;

}  // namespace

void HeldPoses::begin_frame() {
  ++frame_;
  coding_ = 0;
  screen_ = copy_target();
}

void HeldPoses::end_frame() {
  std::erase_if(held_, [&](const auto& entry) { return entry.second.seen != frame_; });
}

SDL_Surface* HeldPoses::copy_target() {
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

bool HeldPoses::held(const Component& who, const Pose& pose) {
  const auto [it, first] = held_.try_emplace(&who);
  Held& h = it->second;
  if (first && preparing_) {
    h.frames = kSteadyFrames;  // a new scene's drawing is held from its first pose
  } else if (h.seen == frame_) {
    if (h.pose != pose) h.frames = 0;  // seen again in the same frame (prepared, then drawn)
  } else {
    h.frames = h.seen + 1 == frame_ && h.pose == pose ? h.frames + 1 : 0;
  }
  h.pose = pose;
  h.seen = frame_;
  return h.frames >= kSteadyFrames;
}

bool HeldPoses::draw(const View& view, const Component& who, SpriteCache::Sprite& sprite, const Quad& q,
                     const Color& color, bool flip_x, const Fill& fill, const std::optional<PixelRect>& item_clip) {
  const float k = view.drawable_per_unit();
  const float fw = std::fabs(q.size.x) * k, fh = std::fabs(q.size.y) * k;
  const SDL_Color c = to_sdl(color);
  const Pose pose{whole_pixels(fw), whole_pixels(fh), q.rotation == 0.0f ? 0.0f : -q.rotation,
                  flip_x != (q.size.x < 0.0f), q.size.y < 0.0f, c.r, c.g, c.b, c.a};
  if (!held(who, pose) || pose.w <= 0 || pose.h <= 0) return false;
  const bool whole = fill.whole();
  if (!whole && pose.angle != 0.0f) return false;
  if (!sprites_.bakes_poses()) {
    // A raster of the drawn size; the renderer turns and tints it.
    SDL_Texture* exact = sprites_.exact_texture(sprite, pose.w, pose.h);
    if (preparing_) {
      if (!exact) sprites_.note_unready();
      return true;
    }
    if (!exact) return false;
    draw_quad(renderer_, view, exact, q, color, flip_x, false, fill);
    return true;
  }
  if (c.a == 0) return true;  // nothing shows
  if (!screen_) return false;
  const std::size_t bakes = sprites_.bakes();
  const SpriteCache::Posed posed = sprites_.posed(sprite, pose);
  if (sprites_.bakes() != bakes) {
    clip_.forget();  // baking drew into another target
    clip_.apply(view, item_clip);
  }
  if (preparing_) {
    if (posed.coming || (posed.surface && !coded(*posed.surface))) sprites_.note_unready();
    return posed.surface || posed.coming;
  }
  if (!posed.surface) return false;
  // The pose is baked about the rectangle's centre: find where the turn
  // about the pivot puts that centre.
  const Vec2 p = view.to_drawable(q.at.x, q.at.y);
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

bool HeldPoses::coded(SDL_Surface& surface) {
  if ((surface.flags & SDL_RLEACCEL) != 0) return true;
  const double allowed = kCodingSecondsPerFrame * static_cast<double>(SDL_GetPerformanceFrequency());
  if (static_cast<double>(coding_) >= allowed) return false;
  // SDL codes a raster for the surface it is first copied onto: one pixel of
  // it copied onto the screen's corner, which the frame shown paints over.
  const Uint64 began = SDL_GetPerformanceCounter();
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_SetClipRect(screen_, &corner);
  SDL_Rect src = corner, at = corner;
  SDL_BlitSurface(&surface, &src, screen_, &at);
  SDL_SetClipRect(screen_, nullptr);
  coding_ += SDL_GetPerformanceCounter() - began;
  return true;
}

void HeldPoses::blit(SDL_Surface& surface, SDL_Rect src, SDL_Rect at) {
  // Straight onto the target the renderer draws into, after what it has
  // queued, within the item's clip (the renderer sets its own again).
  SDL_RenderFlush(&renderer_);
  SDL_SetClipRect(screen_, clip_.current() ? &*clip_.current() : nullptr);
  SDL_BlitSurface(&surface, &src, screen_, &at);
}

}  // namespace engine::sdl
