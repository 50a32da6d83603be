/*
 * Pairs the 2D joint's data members with the same eight field names, in the same order, that
 * WheelJoint uses, so both joints are described by one set of names.
 */
#include "platform/physics/wheel_joint_2d.h"

namespace engine {

void WheelJoint2D::describe(TypeBuilder<WheelJoint2D>& t) {
  t.field("connected_body", &WheelJoint2D::connected_body);
  t.field("anchor", &WheelJoint2D::anchor);
  t.field("use_motor", &WheelJoint2D::use_motor);
  t.field("motor_speed", &WheelJoint2D::motor_speed);
  t.field("max_motor_torque", &WheelJoint2D::max_motor_torque);
  t.field("damping_ratio", &WheelJoint2D::damping_ratio);
  t.field("frequency", &WheelJoint2D::frequency);
  t.field("suspension_angle", &WheelJoint2D::suspension_angle);
}

}  // namespace engine
