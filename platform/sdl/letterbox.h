#pragma once
// The 1920x1080 reference fitted into a drawable of any size: scaled evenly,
// centred, with bars on the two sides that are left over.

#include "platform/object/math.h"

namespace engine::sdl {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // drawable pixels, origin top left
};

class Letterbox {
 public:
  Letterbox(int drawable_width, int drawable_height);

  // Drawable pixels per reference pixel.
  float scale() const { return scale_; }
  const PixelRect& viewport() const { return viewport_; }

  // Reference point (origin bottom left) to drawable pixels (origin top left).
  Vec2 to_drawable(const Vec2& reference) const;
  // The inverse; points on the bars are clamped to the reference's edge.
  Vec2 to_reference(const Vec2& drawable) const;

 private:
  float scale_ = 1.0f;
  PixelRect viewport_;
};

}  // namespace engine::sdl
