/*
 * Sizes one part object for the car chosen in SelectionScene, once, when the component is created.
 * The chosen index picks one entry from each of three parallel lists: scale, collider centre and
 * collider size. The check in describe demands the same entries that on_created will read, so a
 * list that is too short shows up as a named problem.
 */
#include "scenes/scoller_pos_set.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "scenes/scene2.h"
#include "scenes/selection_scene.h"

void ScollerPosSet::describe(engine::TypeBuilder<ScollerPosSet>& t) {
  t.field("listofscale", &ScollerPosSet::listofscale);
  t.field("listofBCcenter", &ScollerPosSet::listofBCcenter);
  t.field("listofBCsize", &ScollerPosSet::listofBCsize);
  t.field("part", &ScollerPosSet::part);
  t.state("count", &ScollerPosSet::count);
  t.require([](const ScollerPosSet& s, engine::CheckReport& r) {
    // Without a part on_created reads no list, so none is demanded.
    if (!s.part) return;
    const auto nine = static_cast<std::size_t>(SelectionScene::kCars);
    auto need = [&](const char* name, std::size_t size) {
      if (size < nine) r.fail(name, "needs an entry per car (9), has " + std::to_string(size));
    };
    need("listofscale", s.listofscale.size());
    if (s.part->has<engine::BoxCollider>()) {
      need("listofBCcenter", s.listofBCcenter.size());
      need("listofBCsize", s.listofBCsize.size());
    }
  });
}

void ScollerPosSet::on_created() {
  count = SelectionScene::carvalue;
  // The repair scene's copy, which may still be the previous visit's.
  log("Car Selection Value here" + engine::fmt(Scene2::count));
  if (!part) return;
  const std::size_t car = engine::list_index(count);
  const engine::Vec2& scale = listofscale.at(car);
  part->set_local_scale({scale.x, scale.y, 0.0f});
  // The collider is optional; without one only the scale is applied.
  if (auto* box = part->get<engine::BoxCollider>()) {
    const engine::Vec2& center = listofBCcenter.at(car);
    const engine::Vec2& size = listofBCsize.at(car);
    box->set_center({center.x, center.y, 0.0f});
    box->set_size({size.x, size.y, 0.0f});
  }
}
