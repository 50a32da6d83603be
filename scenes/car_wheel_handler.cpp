/*
 * Publishes this component through instance on its first frame, then runs both wheel joints with
 * one shared motor setting until Reset switches them off.
 */
#include "scenes/car_wheel_handler.h"

#include "platform/physics/physics_limits.h"

void CarWheelHandler::describe(engine::TypeBuilder<CarWheelHandler>& t) {
  t.field("frontwheel", &CarWheelHandler::frontwheel);
  t.field("backwheel", &CarWheelHandler::backwheel);
  t.field("motorspeed", &CarWheelHandler::motorspeed, engine::kMotorSpeed);
  t.action("Reset", &CarWheelHandler::Reset);
}

void CarWheelHandler::on_first_frame() {
  instance = this;
  log("Car Wheel Hzandle");
  // With either joint unset, neither wheel is driven, although instance has already been published
  // by then.
  if (!frontwheel || !backwheel) return;
  frontwheel->set_use_motor(true);
  backwheel->set_use_motor(true);
  // Both wheels take the rear joint's torque limit.
  const engine::JointMotor motor{motorspeed, backwheel->motor().max_torque};
  frontwheel->set_motor(motor);
  backwheel->set_motor(motor);
}

void CarWheelHandler::Reset() {
  log("in Reset Fun");
  frontwheel->set_use_motor(false);
  backwheel->set_use_motor(false);
}
