#pragma once
// A wheel joint on the car frame's object (body A) holding a wheel (body B,
// `connected_body`): the axle sits at `anchor` in the frame's local space, a
// motor turns the wheel and a spring holds it along the suspension's axis.
// Set the fields through the setters at run time: the physics looks at a
// joint only when told it changed.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/physics/physics_body.h"

namespace engine {

struct JointMotor {
  float speed = 0.0f;  // degrees per second; negative rolls the car to the right
  float max_torque = 10000.0f;
};

struct JointSuspension {
  float damping_ratio = 0.7f;
  float frequency = 2.0f;  // Hz
  float angle = 90.0f;     // world degrees of the spring's axis when made; 90 is straight up
};

class WheelJoint : public Component {
 public:
  static constexpr bool kFeedsChanges = true;
  static void describe(TypeBuilder<WheelJoint>& t);

  Ref<PhysicsBody> connected_body;
  Vec2 anchor;
  bool use_motor = false;
  // Defaults as the motor and suspension structs give them.
  float motor_speed = JointMotor{}.speed;
  float max_motor_torque = JointMotor{}.max_torque;
  float damping_ratio = JointSuspension{}.damping_ratio;
  float frequency = JointSuspension{}.frequency;
  float suspension_angle = JointSuspension{}.angle;

  // Moving the anchor re-creates the physics joint with motor and suspension kept.
  void set_connected_body(PhysicsBody* wheel) {
    connected_body = wheel;
    fields_changed();
  }
  void set_anchor(const Vec2& a) {
    anchor = a;
    fields_changed();
  }
  void set_use_motor(bool on) {
    use_motor = on;
    fields_changed();
  }
  JointMotor motor() const { return {motor_speed, max_motor_torque}; }
  void set_motor(const JointMotor& m) {
    motor_speed = m.speed;
    max_motor_torque = m.max_torque;
    fields_changed();
  }
  JointSuspension suspension() const { return {damping_ratio, frequency, suspension_angle}; }
  void set_suspension(const JointSuspension& s) {
    damping_ratio = s.damping_ratio;
    frequency = s.frequency;
    suspension_angle = s.angle;
    fields_changed();
  }
};

}  // namespace engine
