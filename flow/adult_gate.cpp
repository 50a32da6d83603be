#include "flow/adult_gate.h"

#include "flow/adult_check.h"
#include "platform/object/engine.h"

void AdultGate::describe(engine::TypeBuilder<AdultGate>& t) {
  t.field("check", &AdultGate::check);
  t.field("on_solved", &AdultGate::on_solved);
  t.action("ask_fun", &AdultGate::ask_fun);
  t.require_set(&AdultGate::check);
  t.require([](const AdultGate& g, engine::CheckReport& r) {
    if (g.on_solved.empty()) r.fail("on_solved", "is empty: a solved check would do nothing");
  });
}

void AdultGate::ask_fun() {
  check->ask(*this, [this] { run_solved(); });
}

void AdultGate::run_solved() {
  const std::vector<engine::ActionCall> calls = on_solved;  // a call may change the gate
  for (const engine::ActionCall& call : calls) engine().invoke(call, &object());
}
