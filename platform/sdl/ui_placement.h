#pragma once
// Where a screen-space element is in the world: its UiRect (canvas units)
// through its object's transform, the canvas object's scale included. Kept in
// one place; the canvas geometry gives the corners.

#include "platform/object/math.h"

namespace engine {
class SceneObject;
class UiRect;
}  // namespace engine

namespace engine::sdl {

struct WorldRect {
  Vec2 center;
  Vec2 size;  // world units, signed by the object's scale
  float rotation = 0.0f;  // degrees, counter-clockwise
};

WorldRect ui_world_rect(const SceneObject& object, const UiRect& rect);

}  // namespace engine::sdl
