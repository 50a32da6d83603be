#pragma once
// The 1920x1080 reference frame fitted into a drawable of any size: scaled
// evenly and centred, whole on the screen. What is left over on two sides
// shows more of the world (screen_area.h), not bars.

#include "platform/object/math.h"
#include "platform/view/screen_area.h"

namespace engine::sdl {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // drawable pixels, origin top left
};

class Letterbox {
 public:
  Letterbox(int drawable_width, int drawable_height);

  // Drawable pixels per reference pixel.
  float scale() const { return scale_; }
  // The safe frame in drawable pixels.
  const PixelRect& viewport() const { return viewport_; }
  // The whole drawable, and what it shows in reference pixels.
  const PixelRect& screen() const { return screen_; }
  const ScreenArea& area() const { return area_; }

  // Reference point (origin bottom left) to drawable pixels (origin top left).
  Vec2 to_drawable(const Vec2& reference) const;
  // The inverse; points off the drawable are clamped to its edge.
  Vec2 to_reference(const Vec2& drawable) const;

 private:
  float scale_ = 1.0f;
  PixelRect viewport_;
  PixelRect screen_;
  ScreenArea area_;
};

}  // namespace engine::sdl
