/*
 * Offers scene data a set of named actions, registered in describe, that switch listed elements,
 * store settings, move objects and leave the scene. Simple actions walk one list and finish at
 * once. Delayed exits use a named timer or a routine, and announce the coming scene with
 * expect_scene when they start. The step counter TriggerScriptValues::val is shared with code
 * outside this component, so actions that begin a new round or finish the scene set it back to 0.
 */
#include "interaction/event_fun.h"

#include <limits>

#include "interaction/scale_script.h"
#include "platform/object/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_shape.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"
#include "shared/run_values.h"

namespace {

constexpr double kFadeStepSeconds = 0.08;
// The step size also sets the length of a fade: f needs about 200 rounds of 0.08 seconds to pass
// 1.0, so the next sprite waits about 16 seconds.
constexpr float kFadeStep = 0.005f;
constexpr double kFinaleSoundSeconds = 0.5;
constexpr double kFinaleSceneSeconds = 2.0;
constexpr double kNextSceneSeconds = 1.0;
constexpr double kOvenSceneSeconds = 2.0;
constexpr float kRaisedY = 0.5f;

// For objects an action cannot do without: a missing one ends the action with a message that names
// it. wait_fun looks its objects up directly because it can go on without them.
engine::SceneObject& need_active(engine::Engine& e, const char* name) {
  engine::SceneObject* o = e.find_active(name);
  if (!o) throw engine::StepFailure(std::string("no active object named '") + name + "'");
  return *o;
}

// Both halves are needed: the component is switched on and the tweens paused on its object run
// again.
void resume_idle_tween(engine::Engine& e, engine::SceneObject& o, Scale_script& s) {
  s.set_enabled(true);
  engine::tweens(e).resume_all(o);
}

void require_scene_if_named(engine::TypeBuilder<EventFun>& t, std::string EventFun::*member) {
  // An empty name means the exit is not used, so it passes the check. The member pointer is
  // captured by value because the test may run after this function has returned.
  t.require_scene(member, [member](const EventFun& c) { return !(c.*member).empty(); });
}

}  // namespace

void EventFun::describe(engine::TypeBuilder<EventFun>& t) {
  t.field("listofbc_true", &EventFun::listofbc_true);
  t.field("listofsp_true", &EventFun::listofsp_true);
  t.field("listofsp_false", &EventFun::listofsp_false);
  t.field("listofsp_count", &EventFun::listofsp_count);
  t.field("listofalpha_inc", &EventFun::listofalpha_inc);
  t.field("listofbtn_true", &EventFun::listofbtn_true);
  t.field("listofobj_false", &EventFun::listofobj_false);
  t.field("listofobj_true", &EventFun::listofobj_true);
  t.field("listofobj_Destroy", &EventFun::listofobj_Destroy);
  t.field("listofscale_resume", &EventFun::listofscale_resume);
  t.field("listofanime_true", &EventFun::listofanime_true);
  t.field("listofanime_false", &EventFun::listofanime_false);
  t.field("listofaudio", &EventFun::listofaudio);
  t.field("listofaudio_false", &EventFun::listofaudio_false);
  t.field("listofparticle", &EventFun::listofparticle);
  t.field("listofparticle_stop", &EventFun::listofparticle_stop);
  t.field("listofmove_obj", &EventFun::listofmove_obj);
  t.field("listofmove_obj2", &EventFun::listofmove_obj2);
  t.field("move_distance", &EventFun::move_distance);
  t.field("move_distance2", &EventFun::move_distance2);
  t.field("obj_flag", &EventFun::obj_flag);
  t.field("obj_anime", &EventFun::obj_anime);
  t.field("listofovenhand_false", &EventFun::listofovenhand_false);
  t.field("nxt_particle", &EventFun::nxt_particle);
  t.field("scene_name", &EventFun::scene_name);
  t.field("preference_name", &EventFun::preference_name);
  t.field("listofsp_nxtfalse", &EventFun::listofsp_nxtfalse);
  t.field("nxtSceneName", &EventFun::nxtSceneName);
  t.field("playerpref_name", &EventFun::playerpref_name);
  t.field("barflag", &EventFun::barflag);
  t.field("listofthings", &EventFun::listofthings);
  t.field("listofcar", &EventFun::listofcar);

  // These strings are what callers use, so a rename breaks them. The timers in nxtSceneFun and
  // oven_flag also name their actions "wait_nxtfun" and "oven_nxt" this way.
  t.action("sptrue_fun", &EventFun::sptrue_fun);
  t.action("spfalse_fun", &EventFun::spfalse_fun);
  t.action("btnsptrue_fun", &EventFun::btnsptrue_fun);
  t.action("objtrue_fun", &EventFun::objtrue_fun);
  t.action("obj_false", &EventFun::obj_false);
  t.action("obj_Destroy", &EventFun::obj_Destroy);
  t.action("animetrue_fun", &EventFun::animetrue_fun);
  t.action("animator_falsefun", &EventFun::animator_falsefun);
  t.action("sound_fun", &EventFun::sound_fun);
  t.action("soundfalse_fun", &EventFun::soundfalse_fun);
  t.action("particle_fun", &EventFun::particle_fun);
  t.action("particleStop_fun", &EventFun::particleStop_fun);
  t.action("scaletrue_fun", &EventFun::scaletrue_fun);
  t.action("BCtrue_fun", &EventFun::BCtrue_fun);
  t.action("selectionscene_fun", &EventFun::selectionscene_fun);
  t.action("selectionscene_fun2", &EventFun::selectionscene_fun2);
  t.action("TriggerCount_fun", &EventFun::TriggerCount_fun);
  t.action("count_fun", &EventFun::count_fun);
  t.action("playerpref_1", &EventFun::playerpref_1);
  t.action("pref_storefun", &EventFun::pref_storefun);
  t.action("GameScene_fun", &EventFun::GameScene_fun);
  t.action("move_fun", &EventFun::move_fun);
  t.action("move_fun2", &EventFun::move_fun2);
  t.action("car_fun", &EventFun::car_fun);
  t.action("fade_fun", &EventFun::fade_fun);
  t.action("nxt_fun", &EventFun::nxt_fun);
  t.action("nxtSceneFun", &EventFun::nxtSceneFun);
  t.action("wait_nxtfun", &EventFun::wait_nxtfun);
  t.action("oven_flag", &EventFun::oven_flag);
  t.action("oven_nxt", &EventFun::oven_nxt);
  // Routines are bound through their start_ functions, because the routine object has to be handed
  // to start_routine.
  t.action("Color_fade", &EventFun::start_Color_fade);
  t.action("wait_fun", &EventFun::start_wait_fun);

  t.require([](const EventFun& c, engine::CheckReport& r) {
    // GameScene_fun does nothing on an empty list but otherwise reads entries 0 to 3, so one to
    // three entries would stop it partway.
    const std::size_t n = c.listofthings.size();
    if (n != 0 && n < 4) r.fail("listofthings", "must be empty or hold at least 4 entries, has " + std::to_string(n));
  });
  // The order of the list carries meaning: circles at 0 and 1, a polygon at 2. Entry 3 is only
  // moved, so no shape is asked of it.
  t.require_element_has<engine::PhysicsCircle>(&EventFun::listofthings, 0);
  t.require_element_has<engine::PhysicsCircle>(&EventFun::listofthings, 1);
  t.require_element_has<engine::PhysicsPolygon>(&EventFun::listofthings, 2);
  t.require_each_has_kind(&EventFun::listofcar, "CarWheelHandler");
  t.require([](const EventFun& c, engine::CheckReport& r) {
    // An unset obj_anime passes; one that is set must carry the controller that car_fun plays.
    if (c.obj_anime && !c.obj_anime->has<engine::AnimController>()) {
      r.fail("obj_anime", "'" + c.obj_anime->data_id() + "' needs an AnimController");
    }
  });
  require_scene_if_named(t, &EventFun::scene_name);
  require_scene_if_named(t, &EventFun::nxtSceneName);
}

// count is the index of the next sprite that count_fun shows.
void EventFun::on_created() { count = 0; }

// ---- list actions ----

void EventFun::sptrue_fun() {
  for (auto& r : listofsp_true) r.set_enabled(true);
}

void EventFun::spfalse_fun() {
  for (auto& r : listofsp_false) r.set_enabled(false);
}

void EventFun::btnsptrue_fun() {
  for (auto& b : listofbtn_true) b.set_enabled(true);
}

void EventFun::objtrue_fun() {
  for (auto& o : listofobj_true) o.set_active(true);
}

void EventFun::obj_false() {
  // Two flags share this name: the component's own field decides whether the shared one in
  // barObjValues is cleared.
  if (barflag) barObjValues::barflag = false;
  for (auto& o : listofobj_false) o.set_active(false);
}

void EventFun::obj_Destroy() {
  for (auto& o : listofobj_Destroy) engine().destroy(o);
}

void EventFun::animetrue_fun() {
  for (auto& a : listofanime_true) a.set_enabled(true);
}

void EventFun::animator_falsefun() {
  for (auto& a : listofanime_false) a.set_enabled(false);
}

void EventFun::sound_fun() {
  for (auto& a : listofaudio) a.play();
}

void EventFun::soundfalse_fun() {
  for (auto& a : listofaudio_false) a.stop();
}

void EventFun::particle_fun() {
  for (auto& p : listofparticle) p.play();
}

void EventFun::particleStop_fun() {
  for (auto& p : listofparticle_stop) p.stop();
}

void EventFun::scaletrue_fun() {
  for (auto& o : listofscale_resume) {
    // Objects in the list without a Scale_script are passed over, and their tweens are not
    // touched.
    if (auto* s = o.get<Scale_script>()) resume_idle_tween(engine(), o, *s);
  }
}

// Only objects with a box collider are touched at all, their idle tween included.
void EventFun::BCtrue_fun() {
  for (auto& o : listofbc_true) {
    auto* box = o.get<engine::BoxCollider>();
    if (!box) continue;
    box->set_enabled(true);
    if (auto* s = o.get<Scale_script>()) resume_idle_tween(engine(), o, *s);
  }
}

void EventFun::selectionscene_fun() {
  // The cars' wheel starters belong to the scenes above; they are reached by kind.
  for (auto& car : listofcar) car.need_kind("CarWheelHandler").set_enabled(true);
}

void EventFun::selectionscene_fun2() {
  selectionscene_fun();
  animator_falsefun();
}

// ---- sequences ----

void EventFun::TriggerCount_fun() {
  // As in a target's bundle: the counter stops at its largest value instead of wrapping.
  if (TriggerScriptValues::val == std::numeric_limits<std::int32_t>::max()) {
    throw engine::StepFailure("the step counter is at its largest value");
  }
  ++TriggerScriptValues::val;
  log("count= " + engine::fmt(TriggerScriptValues::val));
}

// Past the end of the list the checked access stops the action and the counter stays.
void EventFun::count_fun() {
  if (listofsp_count.empty()) return;
  // With three sprites, the first three calls show entries 0, 1 and 2; a fourth stops here and
  // count stays 3.
  listofsp_count.at(engine::list_index(count)).set_enabled(true);
  ++count;
  log("i m in egg");
}

void EventFun::playerpref_1() {
  // An empty name means there is nothing to store.
  if (!playerpref_name.empty()) engine().settings().set_int(playerpref_name, 1);
}

void EventFun::pref_storefun() {
  log("i m in store pos");
  engine().settings().set_int(preference_name, 1);
}

void EventFun::GameScene_fun() {
  if (listofthings.empty()) return;
  listofthings.at(0).need<engine::PhysicsCircle>().set_enabled(true);
  listofthings.at(1).need<engine::PhysicsCircle>().set_enabled(true);
  listofthings.at(2).need<engine::PhysicsPolygon>().set_enabled(true);
  // The fourth entry keeps its x, while its local height becomes 0.5 and its local depth 0.
  engine::SceneObject& raised = listofthings.at(3);
  raised.set_local_position({raised.local_position().x, kRaisedY, 0.0f});
}

void EventFun::move_fun() {
  if (listofmove_obj) {
    // The step counter restarts only when there is an object to move; with neither object set, the
    // action leaves it alone.
    TriggerScriptValues::val = 0;
    listofmove_obj->set_local_position({move_distance.x, move_distance.y, 0.0f});
  }
  if (listofmove_obj2) {
    TriggerScriptValues::val = 0;
    listofmove_obj2->set_local_position({move_distance2.x, move_distance2.y, 0.0f});
  }
}

void EventFun::move_fun2() {
  if (!obj_flag) return;
  // Uses the same move_distance as move_fun, but finds its object by name at the moment of the
  // call, so that object must be active by then.
  need_active(engine(), "sugarObj").set_local_position({move_distance.x, move_distance.y, 0.0f});
}

void EventFun::car_fun() {
  auto& anim = obj_anime->need<engine::AnimController>();
  anim.rebind();
  anim.play("maincam4");
  // Enabled last, so a controller that was off starts with its state already chosen.
  anim.set_enabled(true);
}

void EventFun::fade_fun() {
  if (!listofalpha_inc.empty()) start_Color_fade();
}

void EventFun::nxt_fun() {
  for (auto& r : listofsp_nxtfalse) r.set_enabled(false);
  // Cleared at once, because wait_fun loads the scene only after 2.5 seconds in total.
  TriggerScriptValues::val = 0;
  start_wait_fun();
}

void EventFun::nxtSceneFun() {
  TriggerScriptValues::val = 0;
  // The timer refers to the action by its registered name; the load follows one second later.
  call_later("wait_nxtfun", kNextSceneSeconds);
  engine().expect_scene(nxtSceneName);
}

void EventFun::wait_nxtfun() { engine().load_scene(nxtSceneName); }

void EventFun::oven_flag(int i) {
  // The hands are hidden for whatever value the event passes; only 1 goes on to leave the scene.
  // The list holds components, so it is their objects that are switched off.
  for (auto& r : listofovenhand_false) r.object().set_active(false);
  if (i == 1) {
    call_later("oven_nxt", kOvenSceneSeconds);
    engine().expect_scene(scene_name);
  }
}

void EventFun::oven_nxt() { engine().load_scene(scene_name); }

// ---- routines ----

// The alpha grows by the accumulated step each time, so a sprite is opaque
// long before its fade lets the next one begin.
engine::Routine EventFun::Color_fade() {
  for (std::size_t i = 0; i < listofalpha_inc.size(); ++i) {
    float f = 0.0f;
    do {
      // Fetched again on each round, so no reference is used after a wait, when the scene may have
      // changed.
      engine::SpriteRenderer& r = listofalpha_inc.at(i);
      // The colour is reset to white along with the alpha. From alpha 0 the sum reaches 1.05 on
      // the 21st round (0.005 times 210), about 1.6 seconds in.
      r.color = {1.0f, 1.0f, 1.0f, r.color.a + f};
      co_await engine::wait_seconds(kFadeStepSeconds);
      f += kFadeStep;
    } while (f <= 1.0f);
    log("i m in color");
  }
  co_await engine::next_frame();
}

engine::Routine EventFun::wait_fun() {
  // Reset here as well, because the "wait_fun" action can start this routine without going through
  // nxt_fun.
  TriggerScriptValues::val = 0;
  log("Trigger Value=" + engine::fmt(TriggerScriptValues::val));
  co_await engine::wait_seconds(kFinaleSoundSeconds);
  // The finale's sound and particles are optional: a scene without them still moves on.
  if (engine::SceneObject* sound = engine().find_active("partsnd")) sound->need<engine::AudioSource>().play();
  // An active "finalpart" in the scene takes precedence; nxt_particle plays only when there is
  // none.
  if (engine::SceneObject* part = engine().find_active("finalpart")) {
    part->need<engine::ParticleEmitter>().play();
  } else if (nxt_particle) {
    nxt_particle->play();
  }
  co_await engine::wait_seconds(kFinaleSceneSeconds);
  engine().load_scene(scene_name);
}

void EventFun::start_Color_fade() { start_routine(Color_fade()); }
void EventFun::start_wait_fun() {
  start_routine(wait_fun());
  // Announced when the wait begins, well ahead of the load at the routine's end.
  engine().expect_scene(scene_name);
}
