#pragma once
// The shapes of a collider of either family in its body's frame: the
// collider's own box, circle or polygon through its object's world transform
// (position, rotation, x and y scale), then into the body's frame. Shapes too
// thin for Box2D are left out rather than handed to it.

#include <box2d/box2d.h>

#include <array>
#include <string>
#include <vector>

#include "platform/object/math.h"

namespace engine {

class Component;
class SpriteAssets;

struct ShapePart {
  bool circle = false;
  b2Vec2 center{0.0f, 0.0f};
  float radius = 0.0f;
  std::vector<b2Vec2> points;  // polygons: at most b2_maxPolygonVertices, convex
};

// `world` is the collider's object's world matrix, `body` the pose the body
// has (or is about to be given). When the shape cannot be built from the
// data, `problem` tells why (and the result is empty).
std::vector<ShapePart> collider_parts(const Component& collider, const Affine& world, const b2Transform& body,
                                      const SpriteAssets* sprites, std::string& problem);

// Appends the collider's own numbers after `placement` (the body's pose, or
// whatever else its shapes depend on), so an unchanged collider is not
// rebuilt; false when the shapes also depend on a sprite.
bool shape_inputs(const Component& collider, const std::array<float, 4>& placement, std::vector<float>& out);

// Equal within float noise, so a body's own motion does not rebuild its shapes.
bool same_parts(const std::vector<ShapePart>& a, const std::vector<ShapePart>& b);

}  // namespace engine
