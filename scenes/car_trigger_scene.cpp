/*
 * Plays a stop's arrival when the named object enters this trigger. It switches off that object's
 * box, raises carflag, stops the wheels, then starts the animations, sounds and particles and
 * hides what should go. Unset references and empty lists skip their part.
 */
#include "scenes/car_trigger_scene.h"

#include "interaction/contact_check.h"

#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/physics_shape.h"
#include "scenes/game_scene.h"
#include "scenes/scene_access.h"

namespace {
constexpr engine::JointMotor kStopped{0.0f, 10000.0f};
}

void CarTriggerScene::describe(engine::TypeBuilder<CarTriggerScene>& t) {
  t.field("parent_name", &CarTriggerScene::parent_name);
  t.field("child_name", &CarTriggerScene::child_name);
  t.field("animerebind", &CarTriggerScene::animerebind);
  t.field("animename", &CarTriggerScene::animename);
  t.field("obj_false", &CarTriggerScene::obj_false);
  t.field("listofanime", &CarTriggerScene::listofanime);
  t.field("listofparticle", &CarTriggerScene::listofparticle);
  t.field("listofaudio", &CarTriggerScene::listofaudio);
  t.field("backwheel", &CarTriggerScene::backwheel);
  t.field("frontwheel", &CarTriggerScene::frontwheel);
  t.state("carflag", &CarTriggerScene::carflag);
  t.require_each_has<engine::AnimController>(&CarTriggerScene::listofanime);
  t.require([](const CarTriggerScene& c, engine::CheckReport& r) {
    // An unset animerebind passes here, but a BoardingHold on the same object demands one.
    if (c.animerebind && !c.animerebind->has<engine::AnimController>()) {
      r.fail("animerebind", "'" + c.animerebind->data_id() + "' needs an AnimController");
    }
    using interaction::ContactSide;
    interaction::require_contact_sides(c.object(), ContactSide::name, c.parent_name, ContactSide::name, c.child_name, r);
  });
}

void CarTriggerScene::on_first_frame() { carflag = false; }

void CarTriggerScene::on_trigger_entered_2d(engine::SceneObject& other) {
  // parent_name is matched against this object and child_name against the one entering; if either
  // differs, nothing at the stop changes.
  if (object().name() != parent_name) return;
  if (other.name() != child_name) return;
  // The box belongs to the entering object, not to this stop, so it stays off for later stops
  // until something enables it.
  other.need<engine::PhysicsBox>().set_enabled(false);
  carflag = true;
  log("car Flag1 =" + engine::fmt_bool(carflag));
  // Both wheels or neither: with one unset, the drive flags and motors are left alone. With both
  // set, GameScene::instance must already be there.
  if (backwheel && frontwheel) {
    GameScene& driving = *GameScene::instance;
    driving.flagright = false;
    driving.flagleft = false;
    backwheel->set_use_motor(false);
    frontwheel->set_use_motor(false);
    backwheel->set_motor(kStopped);
    frontwheel->set_motor(kStopped);
  }
  // This restarts the state by name, the same name BoardingHold compares to know the walk is on;
  // the objects in listofanime only get their controller enabled.
  if (animerebind) scenes::restart_animation(animerebind->need<engine::AnimController>(), animename);
  for (engine::AudioSource& a : listofaudio) a.play();
  for (engine::SceneObject& o : listofanime) o.need<engine::AnimController>().set_enabled(true);
  for (engine::ParticleEmitter& p : listofparticle) p.play();
  // Hidden last, so an object that is also in a list above is started first and then switched off.
  for (engine::SceneObject& o : obj_false) o.set_active(false);
}
