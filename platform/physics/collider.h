#pragma once
// What counts as a collider (the box trigger volumes of tools and targets, and
// the 2D shapes of the car, the road and its stops), and where one lies in the
// world, as the physics makes it: what the physics steps with and what a press
// meets are one shape.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/object/math.h"

namespace engine {

class Component;
class SpriteAssets;

// The registration keys of the collider kinds.
std::span<const void* const> collider_kinds();
bool is_collider_kind(const void* kind);
bool is_collider(const Component& c);

// A convex outline (its corners in order, either way round) or a circle, in
// world units. Edges belong to it.
struct WorldPart {
  static constexpr std::size_t kMaxCorners = 8;
  bool circle = false;
  Vec2 center;  // circles
  float radius = 0.0f;
  std::array<Vec2, kMaxCorners> corners{};
  std::uint8_t count = 0;
  bool contains(const Vec2& p) const;
};

// The rectangle of `size` around `center` in a space that `world` places;
// nothing when it is too thin for the physics (unless `keep_thin`).
void add_world_box(const Affine& world, const Vec2& center, const Vec2& size, std::vector<WorldPart>& out,
                   bool keep_thin = false);

// Appends the numbers of the collider's own that its parts are made from
// (with its object's pose, they are all there is to it); false when the parts
// also depend on a sprite.
bool collider_numbers(const Component& collider, std::vector<float>& out);

// Appends the collider's parts with its object placed by `world` (its world
// matrix now): a shape too thin for the physics, or one whose sprite is
// unknown, has none.
void add_world_parts(const Component& collider, const Affine& world, const SpriteAssets* sprites,
                     std::vector<WorldPart>& out);

}  // namespace engine
