/*
 * Registers the fields of the three 2D colliders. Each runs describe_common first, so what they
 * share comes before the shape's own size, radius or points.
 */
#include "platform/physics/collider_2d.h"

namespace engine {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
  describe_common(t);
  t.field("size", &BoxCollider2D::size);
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
  describe_common(t);
  t.field("radius", &CircleCollider2D::radius);
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
  describe_common(t);
  t.field("points", &PolygonCollider2D::points);
}

}  // namespace engine
