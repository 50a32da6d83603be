/*
 * Makes a component whose moments and actions leave lines in the log, so a test can read the order
 * in which the engine ran them. describe gives the engine the names by which scene data fills the
 * fields and calls the actions. register_probe adds both kinds to a registry and has to run before
 * a scene using them loads.
 */
#include "tests/support/probe.h"

#include "platform/object/engine.h"
#include "platform/object/log.h"
#include "platform/object/type_registry.h"

namespace taxi_test {

using engine::fmt;

void Probe::describe(engine::TypeBuilder<Probe>& t) {
  t.field("flag", &Probe::flag);
  t.field("number", &Probe::number);
  t.field("amount", &Probe::amount);
  t.field("label", &Probe::label);
  t.field("point", &Probe::point);
  t.field("where", &Probe::where);
  t.field("tint", &Probe::tint);
  t.enum_field("mode", &Probe::mode, {{"Calm", 0}, {"Busy", 1}});
  t.field("target", &Probe::target);
  t.field("others", &Probe::others);
  t.field("probes", &Probe::probes);
  t.field("points", &Probe::points);
  t.field("calls", &Probe::calls);
  t.field("log_frames", &Probe::log_frames);
  // Registered through state and not field, unlike the values scene data fills.
  t.state("secret", &Probe::secret);
  t.field("changed", &Probe::changed);
  t.action("ping", &Probe::ping);
  t.action("count_to", &Probe::count_to);
  t.action("walk_others", &Probe::walk_others);
  t.action("begin_waits", &Probe::begin_waits);
  t.action("ping_later", &Probe::ping_later);
  t.require_min_size(&Probe::others, 0);
}

void Probe::on_created() { log("created " + object().name()); }
void Probe::on_first_frame() { log("first frame " + object().name()); }
void Probe::on_enabled() { log("enabled " + object().name()); }
void Probe::on_disabled() { log("disabled " + object().name()); }
void Probe::on_frame() {
  if (log_frames) log("frame " + object().name() + " " + fmt(static_cast<long long>(engine().clock().frame())));
}
void Probe::ping() { log("ping " + object().name()); }
void Probe::count_to(int n) { log("count " + object().name() + " " + fmt(n)); }
void Probe::walk_others() {
  // The lines on both sides show whether the method got past the read of index 2, which needs
  // three entries.
  log("step 1");
  others.at(2).set_active(false);
  log("step 2");
}
void Probe::begin_waits() { start_routine(waits()); }
// The name must match an action registered in describe.
void Probe::ping_later() { call_later("ping", amount); }

engine::Routine Probe::waits() {
  // A number of 3 and an amount of 0.5 wait three times, 1.5 seconds in all; a number of 0 or less
  // goes straight to the log line.
  for (int i = 0; i < number; ++i) co_await engine::wait_seconds(amount);
  log("waits done " + object().name() + " at frame " + fmt(static_cast<long long>(engine().clock().frame())));
}

void Stepper::describe(engine::TypeBuilder<Stepper>& t) {
  t.field("needs", &Stepper::needs);
  t.require_min_size(&Stepper::needs, 2);
  t.require_element_has<Probe>(&Stepper::needs, 0);
  t.one_per_scene();
}

void register_probe(engine::TypeRegistry& r) {
  r.add<Probe>("Probe");
  r.add<Stepper>("Stepper");
  // runs is static and outlives an engine, so a new run has to set it back.
  r.add_shared_reset([] { Stepper::runs = 0; });
}

}  // namespace taxi_test
