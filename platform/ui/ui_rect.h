#pragma once
// The rectangle of a screen-space element, in canvas units (pixels of the
// 1920x1080 reference), centred on its object. A height never goes below 0.
// `anchor` says which edge of the screen it keeps when the screen shows more
// than the safe 16:9 frame: -1 the left (bottom), 1 the right (top), 0 the
// frame's middle; the canvas moves it out with that edge. `stretch` (0 or 1
// on each axis) grows it with the screen beyond the frame on that axis, for a
// panel that covers the whole screen.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

class UiRect : public Component {
 public:
  static void describe(TypeBuilder<UiRect>& t);

  Vec2 size{100, 100};
  Vec2 anchor{0, 0};
  Vec2 stretch{0, 0};
  // What the canvas last gave it for the screen's shape, in its parent's
  // units, and where and how big that left it: a position or size set since
  // (by a script, a tween) is one in the 16:9 frame, and is moved again whole.
  Vec3 edge_shift{0, 0, 0};
  Vec2 edge_growth{0, 0};
  Vec3 placed_at{0, 0, 0};
  Vec2 placed_size{0, 0};
  void set_size(const Vec2& s) { size = {s.x < 0.0f ? 0.0f : s.x, s.y < 0.0f ? 0.0f : s.y}; }
};

}  // namespace engine
