/*
 * Moves obj to the chosen car's entry in listofpos on the first frame, with z set to 0.
 */
#include "scenes/position_control.h"

#include "platform/object/scene_object.h"
#include "scenes/selection_scene.h"

void PositionControl::describe(engine::TypeBuilder<PositionControl>& t) {
  t.field("obj", &PositionControl::obj);
  t.field("listofpos", &PositionControl::listofpos);
  t.require([](const PositionControl& p, engine::CheckReport& r) {
    // Without obj the list is never read, so a short or empty one passes.
    if (p.obj && p.listofpos.size() < static_cast<std::size_t>(SelectionScene::kCars)) {
      r.fail("listofpos", "needs a position per car (9), has " + std::to_string(p.listofpos.size()));
    }
  });
}

void PositionControl::on_first_frame() {
  if (!obj) return;
  const engine::Vec2& p = listofpos.at(engine::list_index(SelectionScene::carvalue));
  obj->set_local_position({p.x, p.y, 0.0f});
}
