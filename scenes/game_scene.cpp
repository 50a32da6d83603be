/*
 * Turns presses and releases of the two drive buttons into wheel motor commands. A press only
 * records a speed and a flag and starts the sound and the fuel use; on_physics_step reads these
 * and drives the motors on each step, unless a stop holds the car. A release goes through one
 * shared path that stops the motors and undoes the press's effects. The fuel gauge is told through
 * the shared PetrolBarController::barflag.
 */
#include "scenes/game_scene.h"

#include "interaction/scale_script.h"
#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "scenes/car_hold.h"
#include "scenes/petrol_bar_controller.h"
#include "scenes/scene_access.h"

namespace {
constexpr float kRightSpeed = -1000.0f;
constexpr float kLeftSpeed = 1000.0f;
// The motors are off after a release, so this speed drives the car only if the other button is
// still held; otherwise motor_speed just reports it until the next press.
constexpr float kRightReleased = -500.0f;
constexpr float kLeftReleased = 500.0f;
constexpr float kDriveTorque = 10000.0f;

// An idle-tween object, when set, must carry its Scale_script.
void check_idle(const engine::Ref<engine::SceneObject>& idle, const char* field, engine::CheckReport& r) {
  // An unset object passes, because the idle objects are optional: presses and releases test them
  // before they ask for the Scale_script.
  if (idle && !idle->has<Scale_script>()) r.fail(field, "'" + idle->data_id() + "' needs a Scale_script");
}
}  // namespace

void GameScene::describe(engine::TypeBuilder<GameScene>& t) {
  t.field("backwheel", &GameScene::backwheel);
  t.field("frontwheel", &GameScene::frontwheel);
  t.state("movement", &GameScene::movement);
  t.field("flagright", &GameScene::flagright);
  t.field("flagleft", &GameScene::flagleft);
  t.field("audio", &GameScene::audio);
  t.field("scale0", &GameScene::scale0);
  t.field("scale1", &GameScene::scale1);
  t.action("moveRight_fun", &GameScene::moveRight_fun);
  t.action("moveright_stop", &GameScene::moveright_stop);
  t.action("moveLeft_fun", &GameScene::moveLeft_fun);
  t.action("moveLeft_stop", &GameScene::moveLeft_stop);
  t.require_set(&GameScene::backwheel);
  t.require_set(&GameScene::frontwheel);
  t.require_set(&GameScene::audio);
  t.require([](const GameScene& g, engine::CheckReport& r) {
    // Only a set audio is looked into here; require_set above covers a missing one.
    if (g.audio && !g.audio->has<engine::AudioSource>()) {
      r.fail("audio", "'" + g.audio->data_id() + "' needs an AudioSource");
    }
    check_idle(g.scale0, "scale0", r);
    check_idle(g.scale1, "scale1", r);
  });
}

void GameScene::on_first_frame() {
  instance = this;
  // The flags are scene-data fields too, so clearing them drops whatever the data held and leaves
  // driving to a press.
  flagright = false;
  flagleft = false;
  log("Car Value here");
}

void GameScene::on_physics_step() {
  if (flagright || flagleft) {
    // Someone is getting in or out at a stop: the held button waits, and
    // drives as soon as they are in (or out).
    if (stop_holds_car()) {
      // The flag and movement stay as they are, so the car can drive on at the same speed after
      // the hold without a new press.
      motors_off();
      waiting = true;
      return;
    }
    // A press made during the hold left barflag false, so fuel use is switched on here, on the
    // first step after the hold.
    if (waiting) PetrolBarController::barflag = true;
    waiting = false;
  }
  // Both flags drive with the same speed: the last press or release wins.
  if (flagright) drive_motors();
  if (flagleft) drive_motors();
}

// The question is asked afresh on each call and not stored, so a hold that begins in mid-drive is
// noticed at the next physics step.
bool GameScene::stop_holds_car() const { return any_holds_car(engine(), "BoardingHold"); }

void GameScene::drive_motors() {
  backwheel->set_use_motor(true);
  frontwheel->set_use_motor(true);
  const engine::JointMotor motor{movement, kDriveTorque};
  backwheel->set_motor(motor);
  frontwheel->set_motor(motor);
}

void GameScene::motors_off() {
  backwheel->set_use_motor(false);
  frontwheel->set_use_motor(false);
}

// The wheels are not touched here; they get the new speed at the next physics step, provided no
// stop holds the car.
void GameScene::moveRight_fun() {
  movement = kRightSpeed;
  flagright = true;
  PetrolBarController::barflag = !stop_holds_car();  // no fuel burns while the taxi waits
  if (audio) audio->need<engine::AudioSource>().play();
  if (scale0) {
    // The script is switched off and the object's tweens are paused; release has to undo both, or
    // the idle movement would not come back.
    scale0->need<Scale_script>().set_enabled(false);
    engine::tweens(engine()).pause_all(*scale0);
  }
}

void GameScene::moveLeft_fun() {
  movement = kLeftSpeed;
  flagleft = true;
  PetrolBarController::barflag = !stop_holds_car();
  audio->need<engine::AudioSource>().play();
  if (scale1) {
    scale1->need<Scale_script>().set_enabled(false);
    engine::tweens(engine()).pause_all(*scale1);
  }
}

void GameScene::moveright_stop() { release(kRightReleased, flagright, scale0); }

void GameScene::moveLeft_stop() { release(kLeftReleased, flagleft, scale1); }

// flag refers to flagright or flagleft itself, so clearing it changes the member, and that must
// happen before both flags are tested below.
void GameScene::release(float speed, bool& flag, const engine::Ref<engine::SceneObject>& idle) {
  motors_off();
  movement = speed;
  flag = false;
  // While the other button is still held, waiting must survive: on_physics_step needs it to switch
  // the fuel use back on when the hold ends.
  if (!flagright && !flagleft) waiting = false;
  PetrolBarController::barflag = false;
  audio->need<engine::AudioSource>().stop();
  if (idle) {
    idle->need<Scale_script>().set_enabled(true);
    engine::tweens(engine()).resume_all(*idle);
  }
}
