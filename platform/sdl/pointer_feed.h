#pragma once
// Turns the window's mouse, touch and key events into the engine's input:
// one pointer (the left mouse button or the first finger down), positions in
// reference pixels with the frame's fit undone (beyond the frame they run
// below 0 and past 1920 x 1080, to the window's edges), and the back key (Escape or
// the device's back key, on release).

#include <cstdint>
#include <optional>

#include "platform/input/input_queue.h"
#include "platform/sdl/letterbox.h"

namespace engine::sdl {

class PointerFeed {
 public:
  explicit PointerFeed(InputQueue& queue) : queue_(queue) {}

  // The window's size in its own points and in drawable pixels (they differ
  // on high-density displays).
  void set_sizes(int window_w, int window_h, int drawable_w, int drawable_h);

  // Mouse positions are in window points.
  void mouse_pressed(float x, float y);
  void mouse_moved(float x, float y);
  void mouse_released(float x, float y);
  // Touch positions are fractions of the window, 0 to 1.
  void finger_down(std::int64_t finger, float fx, float fy);
  void finger_moved(std::int64_t finger, float fx, float fy);
  void finger_up(std::int64_t finger, float fx, float fy);
  void back_released();

  // A finger, not the mouse, was the last to move the pointer.
  bool finger_is_pointer() const { return finger_last_; }

  const Letterbox& letterbox() const { return box_; }
  // A window point in reference pixels.
  Vec2 to_reference(float x, float y) const;

 private:
  void send(PointerEvent::Kind kind, const Vec2& reference);

  InputQueue& queue_;
  Letterbox box_{1920, 1080};
  float points_to_pixels_x_ = 1.0f, points_to_pixels_y_ = 1.0f;
  float window_w_ = 1920.0f, window_h_ = 1080.0f;
  bool mouse_down_ = false;
  std::optional<std::int64_t> finger_;
  bool finger_last_ = false;
};

}  // namespace engine::sdl
