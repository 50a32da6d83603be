#pragma once
// Holds the car's two wheel joints for the scene, publishes them, and gives
// them the chosen car's suspension frequencies. The car build-up moves their
// anchors through GetMotorValue::instance, so this must be created first.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/physics/wheel_joint.h"
#include "shared/run_state.h"

class GetMotorValue : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<GetMotorValue>& t);

  engine::Ref<engine::WheelJoint> backwheel;
  engine::Ref<engine::WheelJoint> frontwheel;
  bool freqflag = false;
  engine::ValueList<engine::Vec2> listoffreq;  // per car: x rear, y front (Hz)

  // The same two joints as backwheel and frontwheel, published for the scene (names as the scene data spells them).
  static inline engine::Ref<engine::WheelJoint>& backweel = run_state.get_motor_value.backweel;
  static inline engine::Ref<engine::WheelJoint>& frontweel = run_state.get_motor_value.frontweel;
  static inline engine::Ref<GetMotorValue>& instance = run_state.get_motor_value.instance;

  engine::JointSuspension backSuspension;
  engine::JointSuspension frontSuspension;

  void on_created() override;
  // Both motors on at speed -500, torque 10000.
  void Reset();
};
