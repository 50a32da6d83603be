/*
 * Copies RacingScene::charvalue on the first frame and leaves only the figure at that index
 * active. RacingScene advances the value in its on_created, so it is read here in the later
 * callback.
 */
#include "scenes/random_char.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "scenes/racing_scene.h"
#include "scenes/scene_access.h"

namespace {
constexpr std::size_t kCustomers = 3;  // the customer index runs 0 to 2
}

void RandomChar::describe(engine::TypeBuilder<RandomChar>& t) {
  t.field("listofchar", &RandomChar::listofchar);
  t.require([](const RandomChar& c, engine::CheckReport& r) {
    // An empty list is allowed: the index is still copied, but no figure is touched.
    if (!c.listofchar.empty() && c.listofchar.size() < kCustomers) {
      r.fail("listofchar", "needs a figure per customer (3), has " + std::to_string(c.listofchar.size()));
    }
  });
}

void RandomChar::on_first_frame() {
  count = RacingScene::charvalue;
  if (listofchar.empty()) return;
  scenes::set_all_active(listofchar, false);
  listofchar.at(engine::list_index(count)).set_active(true);
  log("char value ==" + engine::fmt(count));
}
