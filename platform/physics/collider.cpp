/*
 * Turns colliders into convex outlines and circles in world space, and tests points against them.
 * A BoxCollider goes straight to `add_world_box`; the other kinds get their parts from
 * `collider_parts`, whose outlines pass through `add_hull`. `collider_numbers` makes the same
 * split to list the values a shape is built from.
 */
#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_shape.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Box2D keeps the convex hull of a polygon's points (at most eight: longer
// outlines come as a fan of triangles).
void add_hull(const std::vector<b2Vec2>& points, std::vector<WorldPart>& out) {
  constexpr std::size_t kMax = WorldPart::kMaxCorners;
  if (points.size() < 3 || points.size() > kMax) return;
  std::array<Vec2, kMax> pts;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) pts[i] = {points[i].x, points[i].y};
  // Sorting by x, then y, lets the hull be built in two sweeps: the lower chain left to right,
  // then the upper one back.
  std::sort(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(n),
            [](const Vec2& a, const Vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::array<Vec2, 2 * kMax> hull;
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    // Points that make no strict left turn were popped first, so repeated points and those along a
    // straight edge drop out.
    hull[k++] = pts[i];
  }
  // `lower` keeps this sweep from popping the finished lower chain. It starts at n - 2 because the
  // last point is already on the hull.
  for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  if (k > 1) --k;  // the last point repeats the first
  // Points all on one line end with k = 2 and give no part.
  if (k < 3 || k > kMax) return;
  WorldPart part;
  std::copy_n(hull.begin(), k, part.corners.begin());
  part.count = static_cast<std::uint8_t>(k);
  out.push_back(part);
}

}  // namespace

std::span<const void* const> collider_kinds() {
  // Static because the returned span only points at the array.
  static const std::array<const void*, 4> kinds{type_key<BoxCollider>(), type_key<PhysicsBox>(),
                                                type_key<PhysicsCircle>(), type_key<PhysicsPolygon>()};
  return kinds;
}

bool is_collider_kind(const void* kind) {
  static const std::span<const void* const> kinds = collider_kinds();
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool is_collider(const Component& c) { return is_collider_kind(c.type().key); }

bool WorldPart::contains(const Vec2& p) const {
  if (circle) {
    const float dx = p.x - center.x, dy = p.y - center.y;
    return dx * dx + dy * dy <= radius * radius;
  }
  if (count < 3) return false;
  bool below = false, above = false;
  for (std::size_t i = 0; i < count; ++i) {
    const float c = cross(corners[i], corners[(i + 1) % count], p);
    below = below || c < 0.0f;
    above = above || c > 0.0f;
  }
  // A point outside has edges on both sides of it; one inside sees a single sign, whichever way
  // round the corners run. An edge through the point gives 0 and counts for neither. In the square
  // from (0,0) to (2,2), point (3,1) gets 2 from the bottom edge and -2 from the right one, so it
  // is outside.
  return !(below && above);
}

void add_world_box(const Affine& world, const Vec2& center, const Vec2& size, std::vector<WorldPart>& out,
                   bool keep_thin) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  WorldPart part;
  const Vec2 local[4] = {{center.x - hx, center.y - hy}, {center.x + hx, center.y - hy},
                         {center.x + hx, center.y + hy}, {center.x - hx, center.y + hy}};
  // Each corner is placed on its own, so a turned or skewed box keeps its true outline. One corner
  // that is not finite drops the whole box.
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec3 w = world.apply({local[i].x, local[i].y, 0.0f});
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) return;
    part.corners[i] = {w.x, w.y};
  }
  part.count = 4;
  // As thin a box as Box2D refuses holds no point (twice the area of a corner's triangle).
  const float area = std::abs(cross(part.corners[0], part.corners[1], part.corners[2]));
  // For a 2 by 3 box the area is 6; the limit is a square with sides of two slops.
  if (!keep_thin && area <= 4.0f * b2_linearSlop * b2_linearSlop) return;
  out.push_back(part);
}

bool collider_numbers(const Component& collider, std::vector<float>& out) {
  if (collider.type().key == type_key<BoxCollider>()) {
    // Every tool and target: the common case, without the placement shape_inputs begins with.
    const auto& box = static_cast<const BoxCollider&>(collider);
    out.insert(out.end(), {box.center.x, box.center.y, box.size.x, box.size.y});
    return true;
  }
  // Zeros fill the placement, since the caller accounts for the object's pose separately.
  return shape_inputs(collider, {0.0f, 0.0f, 0.0f, 0.0f}, out);
}

void add_world_parts(const Component& collider, const Affine& world, const SpriteAssets* sprites,
                     std::vector<WorldPart>& out) {
  if (collider.type().key == type_key<BoxCollider>()) {
    // Every tool and target: the common case, made without the physics' scratch lists.
    const auto& box = static_cast<const BoxCollider&>(collider);
    add_world_box(world, {box.center.x, box.center.y}, {box.size.x, box.size.y}, out);
    return;
  }
  std::string problem;  // the physics reports it
  // The identity transform leaves the parts in world space instead of relative to a body.
  for (const ShapePart& part : collider_parts(collider, world, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), sprites, problem)) {
    if (part.circle) {
      WorldPart c;
      c.circle = true;
      c.center = {part.center.x, part.center.y};
      c.radius = part.radius;
      out.push_back(c);
      continue;
    }
    add_hull(part.points, out);
  }
}

}  // namespace engine
