/*
 * Registers the body's fields by name for the type system; the two velocities go in as state, so
 * field_prints leaves them out and their changes never count as a missed setter.
 */
#include "platform/physics/rigid_body_2d.h"

namespace engine {

void RigidBody2D::describe(TypeBuilder<RigidBody2D>& t) {
  t.enum_field("body_type", &RigidBody2D::body_type, {{"dynamic", 0}, {"kinematic", 1}, {"static", 2}});
  t.field("mass", &RigidBody2D::mass);
  t.field("gravity_scale", &RigidBody2D::gravity_scale);
  t.field("linear_damping", &RigidBody2D::linear_damping);
  t.field("angular_damping", &RigidBody2D::angular_damping);
  t.field("fixed_rotation", &RigidBody2D::fixed_rotation);
  t.state("velocity", &RigidBody2D::velocity);
  t.state("angular_velocity", &RigidBody2D::angular_velocity);
}

}  // namespace engine
