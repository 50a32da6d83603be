/*
 * Registers each 2D collider kind's fields with the type builder: describe_common adds the four
 * shared ones first, then the kind's own size, radius or points follows.
 */
#include "platform/physics/physics_shape.h"

#include "platform/physics/physics_limits.h"

namespace engine {

void PhysicsBox::describe(TypeBuilder<PhysicsBox>& t) {
  describe_common(t);
  t.field("size", &PhysicsBox::size, kShapeSize);
}

void PhysicsCircle::describe(TypeBuilder<PhysicsCircle>& t) {
  describe_common(t);
  t.field("radius", &PhysicsCircle::radius, kShapeRadius);
}

void PhysicsPolygon::describe(TypeBuilder<PhysicsPolygon>& t) {
  describe_common(t);
  t.field("points", &PhysicsPolygon::points, kShapePoint);
}

}  // namespace engine
