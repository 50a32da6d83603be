/*
 * Turns a collider's own numbers into circles and polygons in its body's frame, ready for Box2D.
 * collider_parts picks the case by type key, takes points from object to world to body through
 * Placer, and drops what Box2D could not simulate. shape_inputs lists the numbers the result
 * depends on, so the caller can skip a rebuild while they stay equal; same_parts is the later
 * check, on the built shapes. A collider field read in collider_parts must therefore be listed in
 * shape_inputs too, or a change to it goes unnoticed.
 */
#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_shape.h"
#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

namespace {

// The kind by its registration key: cheaper than a dynamic_cast every step.
template <class T>
const T* as(const Component& c) {
  return c.type().key == type_key<T>() ? static_cast<const T*>(&c) : nullptr;
}

// Within the world Box2D simulates; a chain of scales can carry a shape the
// data placed well beyond it, where its mass and contacts overflow.
bool in_world(const b2Vec2& p) { return std::abs(p.x) <= kMaxWorldExtent && std::abs(p.y) <= kMaxWorldExtent; }

// Box2D welds points closer than half a linear slop and needs a non-zero
// area; a flatter shape would silently become a 1 m box inside it.
bool usable_polygon(const std::vector<b2Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  for (const b2Vec2& p : pts) {
    if (!in_world(p)) return false;  // NaN fails too
  }
  float best = 0.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    for (std::size_t j = i + 1; j < pts.size(); ++j) {
      for (std::size_t k = j + 1; k < pts.size(); ++k) {
        // The cross product is twice the triangle's area, so the best triple tells whether the
        // points span any area, in whatever order they come. With a slop of 0.005 the limit is
        // 0.0001: a 0.02 by 0.02 box gives 0.0004 and passes, 0.02 by 0.004 gives 0.00008 and is
        // dropped.
        best = std::max(best, std::abs(b2Cross(pts[j] - pts[i], pts[k] - pts[i])));
      }
    }
  }
  return best > 4.0f * b2_linearSlop * b2_linearSlop;
}

class Placer {
 public:
  Placer(const Affine& world, const b2Transform& body) : m_(world), body_(body) {}
  b2Vec2 operator()(float x, float y) const {
    const Vec3 w = m_.apply({x, y, 0.0f});
    // b2MulT applies the inverse pose: with the body at (10, 0) turned 90 degrees, world point
    // (10, 2) becomes (2, 0). World z is dropped.
    return b2MulT(body_, b2Vec2(w.x, w.y));
  }

 private:
  Affine m_;
  b2Transform body_;
};

void add_polygon(std::vector<ShapePart>& out, std::vector<b2Vec2> pts) {
  if (pts.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
    if (usable_polygon(pts)) out.push_back({false, {0, 0}, 0.0f, std::move(pts)});
    return;
  }
  // Longer outlines become a fan of triangles.
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
    // All triangles share the first point, so 10 points give 8 of them. Each is checked alone: a
    // sliver is left out and the rest stay.
    std::vector<b2Vec2> tri{pts[0], pts[i], pts[i + 1]};
    if (usable_polygon(tri)) out.push_back({false, {0, 0}, 0.0f, std::move(tri)});
  }
}

void add_box(std::vector<ShapePart>& out, const Placer& place, Vec2 center, Vec2 size) {
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  add_polygon(out, {place(center.x - hx, center.y - hy), place(center.x + hx, center.y - hy),
                    place(center.x + hx, center.y + hy), place(center.x - hx, center.y + hy)});
}

std::optional<Bounds2> sprite_rect(const SceneObject& o, const SpriteAssets* sprites) {
  const auto* r = o.get<SpriteRenderer>();
  if (!r || !sprites) return std::nullopt;
  return sprites->local_bounds(*r);
}

std::string sprite_problem(const SceneObject& o, const char* field) {
  const auto* r = o.get<SpriteRenderer>();
  std::string why = r ? "its sprite '" + r->sprite + "' is not in the sprite manifest" : "the object has no SpriteRenderer";
  return std::string("field '") + field + "' is empty and " + why;
}

}  // namespace

namespace {
// Run for every collider every step: plain stores, no range insert.
void append(std::vector<float>& out, std::initializer_list<float> values) {
  for (float v : values) out.push_back(v);
}
}  // namespace

bool shape_inputs(const Component& collider, const std::array<float, 4>& placement, std::vector<float>& out) {
  append(out, {placement[0], placement[1], placement[2], placement[3]});
  if (const auto* box = as<BoxCollider>(collider)) {
    append(out, {box->center.x, box->center.y, box->size.x, box->size.y});
    return true;
  }
  // The cast relies on every collider kind other than BoxCollider deriving from PhysicsShape.
  const auto& c2 = static_cast<const PhysicsShape&>(collider);
  append(out, {c2.offset.x, c2.offset.y});
  if (const auto* b2d = as<PhysicsBox>(collider)) {
    append(out, {b2d->size.x, b2d->size.y});
    return true;
  }
  if (const auto* circle = as<PhysicsCircle>(collider)) {
    out.push_back(circle->radius);
    // Radius 0 takes its size from the sprite, which these numbers don't show; false makes the
    // caller look at the collider again every sync.
    return circle->radius != 0.0f;
  }
  if (const auto* poly = as<PhysicsPolygon>(collider)) {
    // The count needs no entry of its own, since an added or removed point changes the vector's
    // length.
    for (const Vec2& p : poly->points) append(out, {p.x, p.y});
    return !poly->points.empty();
  }
  return true;
}

std::vector<ShapePart> collider_parts(const Component& collider, const Affine& world, const b2Transform& body,
                                      const SpriteAssets* sprites, std::string& problem) {
  std::vector<ShapePart> out;
  const SceneObject& o = collider.object();
  const Placer place(world, body);
  if (const auto* box = as<BoxCollider>(collider)) {
    add_box(out, place, {box->center.x, box->center.y}, {box->size.x, box->size.y});
  } else if (const auto* b2d = as<PhysicsBox>(collider)) {
    add_box(out, place, b2d->offset, b2d->size);
  } else if (const auto* circle = as<PhysicsCircle>(collider)) {
    float radius = circle->radius;
    Vec2 center = circle->offset;
    if (radius == 0.0f) {
      const auto rect = sprite_rect(o, sprites);
      if (!rect) {
        problem = sprite_problem(o, "radius");
        return out;
      }
      // The circle fits inside the sprite's shorter side: a 2 by 1 sprite gives radius 0.5. The
      // sprite's centre is added to the offset, as its rectangle need not be centred on the
      // object.
      radius = 0.5f * std::min(rect->size().x, rect->size().y);
      center = {center.x + rect->center().x, center.y + rect->center().y};
    }
    const Vec3 s = o.world_scale();
    // A circle can't become an ellipse, so the larger axis scale wins: radius 0.5 under scale (-3,
    // 1) gives 1.5. The absolute values keep a mirrored object's radius positive.
    const float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    const b2Vec2 c = place(center.x, center.y);
    // A circle failing this leaves the result empty with no problem set, so nothing is logged for
    // it.
    if (r > b2_linearSlop && r <= kMaxWorldExtent && in_world(c)) {
      out.push_back({true, c, r, {}});
    }
  } else if (const auto* poly = as<PhysicsPolygon>(collider)) {
    if (poly->points.empty()) {
      const auto rect = sprite_rect(o, sprites);
      if (!rect) {
        problem = sprite_problem(o, "points");
        return out;
      }
      add_box(out, place, {poly->offset.x + rect->center().x, poly->offset.y + rect->center().y}, rect->size());
    } else {
      std::vector<b2Vec2> pts;
      // The offset is added before placing, so the object's scale and rotation act on it too.
      for (const Vec2& p : poly->points) pts.push_back(place(p.x + poly->offset.x, p.y + poly->offset.y));
      add_polygon(out, std::move(pts));
    }
  }
  return out;
}

bool same_parts(const std::vector<ShapePart>& a, const std::vector<ShapePart>& b) {
  // The tolerance is absolute near zero and grows with the value: 0.00001 at 0, 0.001 at 99. The
  // caller keeps the old parts on a match, so small differences can't add up unnoticed over many
  // steps.
  auto near = [](float x, float y) { return std::abs(x - y) <= 1e-5f * (1.0f + std::abs(x)); };
  auto near_v = [&](const b2Vec2& p, const b2Vec2& q) { return near(p.x, q.x) && near(p.y, q.y); };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const ShapePart& p = a[i];
    const ShapePart& q = b[i];
    if (p.circle != q.circle || !near(p.radius, q.radius) || !near_v(p.center, q.center) ||
        p.points.size() != q.points.size()) {
      return false;
    }
    for (std::size_t k = 0; k < p.points.size(); ++k) {
      if (!near_v(p.points[k], q.points[k])) return false;
    }
  }
  return true;
}

}  // namespace engine
