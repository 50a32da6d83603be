#pragma once
// Screen-space UI on ordinary scene objects: each frame the canvas is put at
// the main camera's position with the uniform scale 2 * size / 1080, so one
// canvas unit is one reference pixel, and children's local positions and
// UiRect sizes are pixels. The helpers here give a UI element's world
// rectangle, for hit testing and for drawing.

#include <array>

#include "platform/object/math.h"

namespace engine {

class Canvas;
class Engine;
class SceneObject;
class UiRect;

// Places every live canvas over the main camera's view (nothing without a camera).
void layout_canvases(Engine& engine);

// The live canvas an object sits below (or on), or null.
Canvas* canvas_of(const SceneObject& object);

struct UiWorldRect {
  // Bottom left, bottom right, top right, top left, in world units.
  std::array<Vec2, 4> corners;
  Vec2 min, max;  // axis-aligned bounds of the corners
};

// The rectangle of the element's UiRect size around its object, through the
// object's world transform (position, rotation and scale).
UiWorldRect ui_world_rect(const UiRect& rect);
// The element's rectangle as a centre, a size (world units, signed by the
// object's scale) and a rotation (degrees, counter-clockwise), for drawing.
struct UiPlacement {
  Vec2 center;
  Vec2 size;
  float rotation = 0.0f;
};
UiPlacement ui_placement(const UiRect& rect);
// Whether a world point lies inside the element's rectangle (edges included).
bool ui_rect_contains(const UiRect& rect, const Vec2& world);

}  // namespace engine
