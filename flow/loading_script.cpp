/*
 * The first frame starts a routine that sleeps once, then applies both lists and turns on the
 * animation controller if one is set.
 */
#include "flow/loading_script.h"

namespace {
constexpr double kRevealSeconds = 2.5;
}

void loadingScript::describe(engine::TypeBuilder<loadingScript>& t) {
  t.field("listofobj_true", &loadingScript::listofobj_true);
  t.field("listofobj_false", &loadingScript::listofobj_false);
  t.field("anime", &loadingScript::anime);
}

void loadingScript::on_first_frame() { start_routine(wait_fun()); }

engine::Routine loadingScript::wait_fun() {
  co_await engine::wait_seconds(kRevealSeconds);
  for (auto& o : listofobj_true) o.set_active(true);
  if (anime) anime->set_enabled(true);
  // Hiding comes last, so an object in both lists ends hidden.
  for (auto& o : listofobj_false) o.set_active(false);
}
