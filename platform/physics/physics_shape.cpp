/*
 * Registers each collider's fields by name, the four shared ones first through describe_common,
 * then the one that gives the shape its extent.
 */
#include "platform/physics/physics_shape.h"

namespace engine {

void PhysicsBox::describe(TypeBuilder<PhysicsBox>& t) {
  describe_common(t);
  t.field("size", &PhysicsBox::size);
}

void PhysicsCircle::describe(TypeBuilder<PhysicsCircle>& t) {
  describe_common(t);
  t.field("radius", &PhysicsCircle::radius);
}

void PhysicsPolygon::describe(TypeBuilder<PhysicsPolygon>& t) {
  describe_common(t);
  t.field("points", &PhysicsPolygon::points);
}

}  // namespace engine
