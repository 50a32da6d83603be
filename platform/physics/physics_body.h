#pragma once
// A 2D rigid body. Dynamic bodies drive their object's transform; objects
// moved by code (or whose parent moves) drive kinematic and static bodies.
// A mass or gravity scale that was set stays set when colliders change.
// Set the fields through the setters at run time: the physics looks at a
// body only when told it changed.

#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

enum class BodyType : std::int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class PhysicsBody : public Component {
 public:
  static constexpr bool kFeedsChanges = true;
  static void describe(TypeBuilder<PhysicsBody>& t);

  BodyType body_type = BodyType::Dynamic;
  // Setting a mass keeps the shapes' centre of mass and scales the inertia.
  float mass = 1.0f;
  float gravity_scale = 1.0f;
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
  bool fixed_rotation = false;

  // Written by the physics after every step while the body is dynamic.
  Vec2 velocity;
  float angular_velocity = 0.0f;  // degrees per second

  void set_body_type(BodyType t) {
    body_type = t;
    fields_changed();
  }
  void set_mass(float m) {
    mass = m;
    fields_changed();
  }
  void set_gravity_scale(float g) {
    gravity_scale = g;
    fields_changed();
  }
  void set_damping(float linear, float angular) {
    linear_damping = linear;
    angular_damping = angular;
    fields_changed();
  }
  void set_fixed_rotation(bool on) {
    fixed_rotation = on;
    fields_changed();
  }
};

}  // namespace engine
