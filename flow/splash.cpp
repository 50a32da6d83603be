/*
 * Times a screen with two routines: wait_fun reveals the objects that lead on and hides videooff,
 * and wait_fun2 loads the next scene 2 seconds after nxt_fun. back_fun loads the same scene
 * without waiting.
 */
#include "flow/splash.h"

#include "platform/object/engine.h"
#include "shared/run_values.h"

namespace {
constexpr double kOpeningSeconds = 5.0;
constexpr double kNextSeconds = 2.0;
}  // namespace

void splash::describe(engine::TypeBuilder<splash>& t) {
  t.field("name", &splash::name);
  t.field("videoflag", &splash::videoflag);
  t.field("videooff", &splash::videooff);
  t.field("listofobj_true", &splash::listofobj_true);
  t.action("nxt_fun", &splash::nxt_fun);
  t.action("back_fun", &splash::back_fun);
  t.require([](const splash& s, engine::CheckReport& r) {
    // wait_fun uses videooff without a null test and is started when videoflag is true, so the two
    // are checked together.
    if (s.videoflag && !s.videooff) r.fail("videooff", "must be set when videoflag is true");
  });
  t.require_scene(&splash::name);
}

void splash::on_first_frame() {
  // Without the flag the listed objects keep the state the scene gave them.
  if (videoflag) start_routine(wait_fun());
}

void splash::nxt_fun() {
  TriggerScriptValues::val = 0;
  start_routine(wait_fun2());
  engine().expect_scene(name);
}

void splash::back_fun() {
  TriggerScriptValues::val = 0;
  engine().load_scene(name);
}

engine::Routine splash::wait_fun() {
  TriggerScriptValues::val = 0;
  co_await engine::wait_seconds(kOpeningSeconds);
  for (auto& o : listofobj_true) o.set_active(true);
  videooff->set_active(false);
}

engine::Routine splash::wait_fun2() {
  co_await engine::wait_seconds(kNextSeconds);
  engine().load_scene(name);
}
