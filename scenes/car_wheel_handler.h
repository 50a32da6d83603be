#pragma once
// Starts both wheel motors of a car at a speed from scene data when its scene
// starts, without any button (the opening taxi, the cars on show).

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/physics/wheel_joint.h"
#include "shared/run_state.h"

class CarWheelHandler : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<CarWheelHandler>& t);

  engine::Ref<engine::WheelJoint> frontwheel;
  engine::Ref<engine::WheelJoint> backwheel;
  float motorspeed = 0.0f;
  static inline engine::Ref<CarWheelHandler>& instance = run_state.car_wheel_handler.instance;

  void on_first_frame() override;
  // Switches both motors off.
  void Reset();
};
