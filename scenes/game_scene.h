#pragma once
// The driving scene: while the right or the left button is held, both wheel
// motors run at a fixed speed, the driving sound plays, the fuel gauge drains
// and the button's idle-tween object holds still.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/physics/wheel_joint.h"
#include "shared/run_state.h"

class GameScene : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<GameScene>& t);

  engine::Ref<engine::WheelJoint> backwheel;
  engine::Ref<engine::WheelJoint> frontwheel;
  bool flagright = false;
  bool flagleft = false;
  engine::Ref<engine::SceneObject> audio;   // carries the driving sound
  engine::Ref<engine::SceneObject> scale0;  // idle tween held while right is pressed
  engine::Ref<engine::SceneObject> scale1;  // idle tween held while left is pressed

  static inline engine::Ref<GameScene>& instance = run_state.game_scene.instance;

  void on_first_frame() override;
  void on_physics_step() override;

  void moveRight_fun();
  void moveright_stop();
  void moveLeft_fun();
  void moveLeft_stop();

  float motor_speed() const { return movement; }
  // A press of a drive button holds now (the taxi drives, or waits for a
  // passenger); a button held on through a stop no longer counts.
  static bool drive_held() { return instance && (instance->flagright || instance->flagleft); }

 private:
  // Someone gets in or out at a stop (a BoardingHold) while the car waits.
  bool stop_holds_car() const;
  void drive_motors();
  void motors_off();
  void release(float speed, bool& flag, const engine::Ref<engine::SceneObject>& idle);

  float movement = 0.0f;
  bool waiting = false;  // a held button waits for a passenger at a stop
};
