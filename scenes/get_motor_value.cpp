/*
 * Publishes the two wheel joints and this component in run_state on creation, and keeps a copy of
 * each joint's suspension. With freqflag set, only the frequencies in those copies are replaced by
 * the chosen car's pair before they are written back, so the other suspension settings stay as the
 * joints had them.
 */
#include "scenes/get_motor_value.h"

#include "platform/object/engine.h"
#include "scenes/selection_scene.h"

namespace {
constexpr engine::JointMotor kResetMotor{-500.0f, 10000.0f};
}

void GetMotorValue::describe(engine::TypeBuilder<GetMotorValue>& t) {
  t.field("backwheel", &GetMotorValue::backwheel);
  t.field("frontwheel", &GetMotorValue::frontwheel);
  t.field("freqflag", &GetMotorValue::freqflag);
  t.field("listoffreq", &GetMotorValue::listoffreq);
  t.action("Reset", &GetMotorValue::Reset);
  t.require_set(&GetMotorValue::backwheel);
  t.require_set(&GetMotorValue::frontwheel);
  t.require([](const GetMotorValue& g, engine::CheckReport& r) {
    // The list is read only when freqflag is set, so a short or empty one passes otherwise.
    if (g.freqflag && g.listoffreq.size() < static_cast<std::size_t>(SelectionScene::kCars)) {
      r.fail("listoffreq", "needs a frequency pair per car (9) when freqflag is set, has " +
                               std::to_string(g.listoffreq.size()));
    }
  });
}

void GetMotorValue::on_created() {
  instance = this;
  backweel = backwheel.get();
  frontweel = frontwheel.get();
  // Read before the freqflag test, so both copies are filled even when the frequencies stay
  // unchanged.
  backSuspension = backwheel->suspension();
  frontSuspension = frontwheel->suspension();
  if (!freqflag) return;
  log("Suspension");
  const engine::Vec2& freq = listoffreq.at(engine::list_index(SelectionScene::carvalue));
  backSuspension.frequency = freq.x;
  frontSuspension.frequency = freq.y;
  // The members are copies, so a new frequency reaches the joint only through this call.
  backwheel->set_suspension(backSuspension);
  frontwheel->set_suspension(frontSuspension);
}

// Unlike CarWheelHandler::Reset, this one switches the motors on.
void GetMotorValue::Reset() {
  backwheel->set_use_motor(true);
  frontwheel->set_use_motor(true);
  backwheel->set_motor(kResetMotor);
  frontwheel->set_motor(kResetMotor);
}
