/*
 * Merges mouse and touch into one stream of Down, Move and Up events on the queue. mouse_down_ and
 * finger_ record who holds the pointer: while one does, the other's press is ignored. Positions go
 * from window points to drawable pixels to reference pixels, so set_sizes must follow the window's
 * size.
 */
#include "platform/sdl/pointer_feed.h"

#include <algorithm>

namespace engine::sdl {

void PointerFeed::set_sizes(int window_w, int window_h, int drawable_w, int drawable_h) {
  window_w_ = static_cast<float>(std::max(window_w, 1));
  window_h_ = static_cast<float>(std::max(window_h, 1));
  // A window 1280 points wide with 2560 drawable pixels gives 2, so x = 640 becomes pixel 1280.
  points_to_pixels_x_ = static_cast<float>(std::max(drawable_w, 1)) / window_w_;
  points_to_pixels_y_ = static_cast<float>(std::max(drawable_h, 1)) / window_h_;
  box_ = Letterbox(drawable_w, drawable_h);
}

Vec2 PointerFeed::to_reference(float x, float y) const {
  return box_.to_reference({x * points_to_pixels_x_, y * points_to_pixels_y_});
}

void PointerFeed::send(PointerEvent::Kind kind, const Vec2& reference) {
  PointerEvent e;
  e.kind = kind;
  e.screen = reference;
  queue_.push(std::move(e));
}

void PointerFeed::mouse_pressed(float x, float y) {
  if (mouse_down_ || finger_) return;
  finger_last_ = false;
  mouse_down_ = true;
  send(PointerEvent::Kind::Down, to_reference(x, y));
}

void PointerFeed::mouse_moved(float x, float y) {
  if (finger_) return;
  finger_last_ = false;
  send(PointerEvent::Kind::Move, to_reference(x, y));
}

void PointerFeed::mouse_released(float x, float y) {
  // A release whose press was ignored sends no Up.
  if (!mouse_down_) return;
  mouse_down_ = false;
  send(PointerEvent::Kind::Up, to_reference(x, y));
}

void PointerFeed::finger_down(std::int64_t finger, float fx, float fy) {
  if (finger_ || mouse_down_) return;
  finger_ = finger;
  finger_last_ = true;
  send(PointerEvent::Kind::Down, to_reference(fx * window_w_, fy * window_h_));
}

void PointerFeed::finger_moved(std::int64_t finger, float fx, float fy) {
  // An empty finger_ equals no id, so this also drops moves while no finger holds the pointer.
  if (finger_ != finger) return;
  send(PointerEvent::Kind::Move, to_reference(fx * window_w_, fy * window_h_));
}

void PointerFeed::finger_up(std::int64_t finger, float fx, float fy) {
  if (finger_ != finger) return;
  finger_.reset();
  send(PointerEvent::Kind::Up, to_reference(fx * window_w_, fy * window_h_));
}

void PointerFeed::back_released() { queue_.press_back(); }

}  // namespace engine::sdl
