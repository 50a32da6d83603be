/*
 * Runs one bundle of effects while a matching object is inside the trigger volume and undoes part
 * of it when that object leaves. Both contact events pass the same name check before reaching
 * trigger_fun or triggerExit_fun. A target with barflag set also writes the shared wash bar
 * values, where the run-wide barflaghandle makes sure the bar is set up once and not again on each
 * entry.
 */
#include "interaction/trigger_script_extra.h"

#include "interaction/contact_check.h"

#include "platform/object/engine.h"
#include "platform/object/log.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "shared/run_values.h"

void TriggerScriptExtra::describe(engine::TypeBuilder<TriggerScriptExtra>& t) {
  t.field("parent_name", &TriggerScriptExtra::parent_name);
  t.field("child_name", &TriggerScriptExtra::child_name);
  t.field("listofanimator_true", &TriggerScriptExtra::listofanimator_true);
  t.field("listofsprite_false", &TriggerScriptExtra::listofsprite_false);
  t.field("listofparticle", &TriggerScriptExtra::listofparticle);
  t.field("listofparticle_false", &TriggerScriptExtra::listofparticle_false);
  t.field("listofaudio", &TriggerScriptExtra::listofaudio);
  t.field("barflag", &TriggerScriptExtra::barflag);
  t.field("waittime", &TriggerScriptExtra::waittime);
  t.require_on_own_object<engine::BoxCollider>("a target");
  t.require([](const TriggerScriptExtra& s, engine::CheckReport& r) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (s.barflag && !(s.waittime > 0.0f)) r.fail("waittime", "a target that drives the wash bar needs a waittime above 0");
    using interaction::ContactSide;
    interaction::require_contact_sides(s.object(), ContactSide::name, s.parent_name, ContactSide::name, s.child_name, r);
  });
}

bool TriggerScriptExtra::own_side_matches() const { return object().name() == parent_name; }

bool TriggerScriptExtra::matches(const engine::SceneObject& other) const {
  return own_side_matches() && other.name() == child_name;
}

// Neither bundle reads the two objects, so a contact does not look them up.
void TriggerScriptExtra::on_trigger_entered(engine::SceneObject& other) {
  if (!matches(other)) return;
  trigger_fun(nullptr, nullptr);
}

// The same rule as on entry, so another object passing out of the volume does not stop the
// effects.
void TriggerScriptExtra::on_trigger_left(engine::SceneObject& other) {
  if (!matches(other)) return;
  triggerExit_fun(nullptr, nullptr);
}

void TriggerScriptExtra::trigger_fun(engine::SceneObject* /*parent*/, engine::SceneObject* /*child*/) {
  if (barflag) {
    barObjValues::barflag = true;
    log("barflag = " + engine::fmt_bool(barObjValues::barflag));
    log("barflaghandle = " + engine::fmt_bool(barflaghandle));
    // While barflaghandle stays true, later entries only raise barflag again. Leaving and
    // returning therefore keeps the limit and count as they are, and another target's waittime is
    // not taken over.
    if (!barflaghandle) {
      barflaghandle = true;
      log("barflaghandle= " + engine::fmt_bool(barflaghandle));
      barObjValues::waittime = waittime;
      barObjValues::count = 1.0f;
    }
  }
  for (auto& s : listofsprite_false) s.set_enabled(false);
  for (auto& a : listofanimator_true) a.set_enabled(true);
  for (auto& p : listofparticle) p.play();
  // Despite the suffix these start on entry as well; the difference from listofparticle is that
  // leaving stops them.
  for (auto& p : listofparticle_false) p.play();
  for (auto& a : listofaudio) a.play();
}

// Sprites switched off on entry stay off, listofparticle is not stopped, and barflaghandle is kept
// so that the next entry continues the bar. A disabled controller holds its place and resumes
// there, whereas the sounds start over.
void TriggerScriptExtra::triggerExit_fun(engine::SceneObject* /*parent*/, engine::SceneObject* /*child*/) {
  if (barflag) barObjValues::barflag = false;
  for (auto& a : listofanimator_true) a.set_enabled(false);
  for (auto& a : listofaudio) a.stop();
  for (auto& p : listofparticle_false) p.stop();
}
