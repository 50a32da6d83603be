/*
 * Fits the reference frame centred into the drawable and converts points both ways, flipping y,
 * which grows upward in reference units.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

#include "platform/view/camera.h"

namespace engine::sdl {

Letterbox::Letterbox(int drawable_width, int drawable_height) {
  const float w = static_cast<float>(std::max(drawable_width, 1));
  const float h = static_cast<float>(std::max(drawable_height, 1));
  // The smaller ratio fits both axes: twice the reference width and three times its height give 2,
  // with half a reference height spare above and below.
  scale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
  viewport_.w = kReferenceWidth * scale_;
  viewport_.h = kReferenceHeight * scale_;
  viewport_.x = (w - viewport_.w) * 0.5f;
  viewport_.y = (h - viewport_.h) * 0.5f;
  screen_ = {0.0f, 0.0f, w, h};
  area_ = screen_area_for(drawable_width, drawable_height);
}

Vec2 Letterbox::to_drawable(const Vec2& reference) const {
  return {viewport_.x + reference.x * scale_, viewport_.y + (kReferenceHeight - reference.y) * scale_};
}

// Points beyond the screen area land on its edge.
Vec2 Letterbox::to_reference(const Vec2& drawable) const {
  const float x = (drawable.x - viewport_.x) / scale_;
  const float y = kReferenceHeight - (drawable.y - viewport_.y) / scale_;
  return {std::clamp(x, area_.left, area_.right), std::clamp(y, area_.bottom, area_.top)};
}

}  // namespace engine::sdl
