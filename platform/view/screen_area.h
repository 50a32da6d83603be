#pragma once
// What of the world the screen shows, in reference pixels. The 1920x1080
// reference frame is the safe area: it is fitted whole into the screen
// (touching its sides at 4:3 and 16:10, its top and bottom at 20:9 and 21:9),
// never shrunk below that fit, and the screen shows more of the world around
// it instead of bars. Whatever a child must reach stays inside the frame;
// controls anchored to an edge move out with it.

#include "platform/object/service.h"

namespace engine {

class Engine;

// Reference pixels, origin at the safe frame's bottom left: left and bottom
// are 0 or less, right and top 1920 and 1080 or more.
struct ScreenArea {
  float left = 0.0f, bottom = 0.0f, right = 1920.0f, top = 1080.0f;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// The area a screen of w x h pixels shows (any size below 1 counts as 1).
ScreenArea screen_area_for(int w, int h);

// The engine's screen, told by whatever draws it; the safe frame alone
// until then (headless runs without a screen size).
class ScreenShape : public Service {
 public:
  const ScreenArea& area() const { return area_; }
  void set_area(const ScreenArea& area) { area_ = area; }

 private:
  ScreenArea area_;
};

// The engine's screen area: the safe frame when nothing told it another.
ScreenArea screen_area(const Engine& engine);
// Tells the engine its screen is w x h pixels.
void set_screen_size(Engine& engine, int w, int h);

}  // namespace engine
