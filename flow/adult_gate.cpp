#include "flow/adult_gate.h"

#include <cstdint>
#include <utility>

#include "flow/adult_check.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/draw_order.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_geometry.h"

namespace {

std::size_t scene_index(const engine::SceneObject& o) {
  const auto& objects = o.engine().objects();
  std::size_t index = 0;
  while (index < objects.size() && objects[index].get() != &o) ++index;
  return index;
}

// The canvas a panel or control is drawn on once it shows: its nearest canvas
// that is switched on, whether or not its object shows yet (the check's panel
// is hidden until it is asked for).
const engine::Canvas* canvas_when_shown(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = &o; p; p = p->parent()) {
    if (const auto* c = p->get<engine::Canvas>(); c && c->is_enabled()) return c;
  }
  return nullptr;
}

// Whether the check's panel is drawn under the control: on a lower layer or
// order, or on another canvas of the same order that comes first.
bool drawn_under(const engine::SceneObject& check, const engine::SceneObject& control) {
  const engine::Canvas* check_canvas = canvas_when_shown(check);
  const engine::Canvas* control_canvas = canvas_when_shown(control);
  auto place = [](const engine::SceneObject& o, const engine::Canvas* c) {
    return c ? std::pair(engine::sorting_layer_rank(o.engine(), c->sorting_layer), c->order)
             : std::pair(engine::sorting_layer_rank(o.engine(), "UI"), std::int32_t{0});
  };
  const auto a = place(check, check_canvas), b = place(control, control_canvas);
  if (a != b) return a < b;
  return check_canvas && control_canvas && check_canvas != control_canvas &&
         scene_index(check_canvas->object()) < scene_index(control_canvas->object());
}

}  // namespace

void AdultGate::describe(engine::TypeBuilder<AdultGate>& t) {
  t.field("check", &AdultGate::check);
  t.field("on_solved", &AdultGate::on_solved);
  t.action("ask_fun", &AdultGate::ask_fun);
  t.require_set(&AdultGate::check);
  t.require([](const AdultGate& g, engine::CheckReport& r) {
    if (g.on_solved.empty()) r.fail("on_solved", "is empty: a solved check would do nothing");
    // The check opens over the control that asked: drawn under it (a canvas
    // order below the control's), the control's panel takes its presses and
    // the grown-up can never answer.
    if (g.check && drawn_under(g.check->object(), g.object())) {
      r.fail("check", "'" + g.check->object().data_id() +
                          "' is drawn under the control that opens it (its canvas's layer and order): it can never be "
                          "answered");
    }
  });
}

void AdultGate::ask_fun() {
  check->ask(*this, [this] { run_solved(); });
}

void AdultGate::run_solved() {
  const std::vector<engine::ActionCall> calls = on_solved;  // a call may change the gate
  for (const engine::ActionCall& call : calls) engine().invoke(call, &object());
}
