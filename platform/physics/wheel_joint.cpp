/*
 * Registers the wheel joint's fields one by one, so the values that set_motor and set_suspension
 * take as structs are described flat.
 */
#include "platform/physics/wheel_joint.h"

#include "platform/physics/physics_limits.h"

namespace engine {

void WheelJoint::describe(TypeBuilder<WheelJoint>& t) {
  t.field("connected_body", &WheelJoint::connected_body);
  t.field("anchor", &WheelJoint::anchor, kPlace);
  t.field("use_motor", &WheelJoint::use_motor);
  t.field("motor_speed", &WheelJoint::motor_speed, kMotorSpeed);
  // Unlike motor_speed, this field and the three after it get no third argument.
  t.field("max_motor_torque", &WheelJoint::max_motor_torque);
  t.field("damping_ratio", &WheelJoint::damping_ratio);
  t.field("frequency", &WheelJoint::frequency);
  t.field("suspension_angle", &WheelJoint::suspension_angle);
}

}  // namespace engine
