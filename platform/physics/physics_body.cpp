/*
 * Registers the rigid body's fields under their names, with the two velocities, which the physics
 * writes itself, registered as state instead.
 */
#include "platform/physics/physics_body.h"

#include "platform/physics/physics_limits.h"

namespace engine {

void PhysicsBody::describe(TypeBuilder<PhysicsBody>& t) {
  // The numbers must match BodyType's values, or a name would select another type.
  t.enum_field("body_type", &PhysicsBody::body_type, {{"dynamic", 0}, {"kinematic", 1}, {"static", 2}});
  t.field("mass", &PhysicsBody::mass);
  t.field("gravity_scale", &PhysicsBody::gravity_scale);
  t.field("linear_damping", &PhysicsBody::linear_damping, kDamping);
  t.field("angular_damping", &PhysicsBody::angular_damping, kDamping);
  t.field("fixed_rotation", &PhysicsBody::fixed_rotation);
  t.state("velocity", &PhysicsBody::velocity);
  t.state("angular_velocity", &PhysicsBody::angular_velocity);
}

}  // namespace engine
