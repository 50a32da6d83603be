/*
 * Reduces the four world corners of a UI rect to a centre, edge lengths and a turn.
 */
#include "platform/sdl/ui_placement.h"

#include <cmath>
#include <numbers>

#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_rect.h"

namespace engine::sdl {

WorldRect ui_world_rect(const SceneObject& /*object*/, const UiRect& rect) {
  // Corners: bottom left, bottom right, top right, top left.
  const auto c = engine::ui_world_rect(rect).corners;
  const Vec2 right{c[1].x - c[0].x, c[1].y - c[0].y};
  const Vec2 up{c[3].x - c[0].x, c[3].y - c[0].y};
  WorldRect out;
  out.center = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  out.size = {std::hypot(right.x, right.y), std::hypot(up.x, up.y)};
  // The bottom edge gives the turn: right = (0, 2) makes atan2(2, 0), which is 90 degrees.
  out.rotation = std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
  return out;
}

}  // namespace engine::sdl
