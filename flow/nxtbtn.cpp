/*
 * Leaves the current scene in one of two ways: back_btn loads scene_name at once, while nxt_btn
 * first stills the screen and leaves the load to wait_fun. Both set the shared
 * TriggerScriptValues::val to 0 before they do anything else.
 */
#include "flow/nxtbtn.h"

#include "platform/object/engine.h"
#include "platform/tween/tween_system.h"
#include "shared/run_values.h"

namespace {
constexpr double kNextSeconds = 1.5;
}

void nxtbtn::describe(engine::TypeBuilder<nxtbtn>& t) {
  t.field("scene_name", &nxtbtn::scene_name);
  t.field("listofobj_false", &nxtbtn::listofobj_false);
  t.field("listofbtn_false", &nxtbtn::listofbtn_false);
  t.field("listofscale_stop", &nxtbtn::listofscale_stop);
  t.action("nxt_btn", &nxtbtn::nxt_btn);
  t.action("back_btn", &nxtbtn::back_btn);
  t.action("wait_fun", &nxtbtn::wait_fun);
  t.require_scene(&nxtbtn::scene_name);
}

// The screen stays frozen until the load: nothing resumes the paused tweens.
void nxtbtn::nxt_btn() {
  TriggerScriptValues::val = 0;
  // Disabled before the wait begins, so that a second press does not schedule another load; an
  // object without a UiButton is simply passed over.
  if (auto* own = object().get<engine::UiButton>()) own->set_enabled(false);
  for (auto& o : listofscale_stop) engine::tweens(engine()).pause_all(o);
  for (auto& b : listofbtn_false) b.set_enabled(false);
  for (auto& o : listofobj_false) o.set_active(false);
  call_later("wait_fun", kNextSeconds);
  engine().expect_scene(scene_name);
}

void nxtbtn::back_btn() {
  TriggerScriptValues::val = 0;
  engine().load_scene(scene_name);
}

void nxtbtn::wait_fun() { engine().load_scene(scene_name); }
