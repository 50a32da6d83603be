/*
 * Decides whether a released back key belongs to the scene, and if so loads the scene named in the
 * component's data. The shared test gives way to adult checks and the parents' corner.
 */
#include "flow/back_key.h"

#include "flow/adult_check.h"
#include "flow/parents_corner.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "shared/run_values.h"

namespace flow {

bool back_key_for_scene(engine::Engine& engine) {
  if (!engine::pointer(engine).back_released()) return false;
  for (const AdultCheck* check : engine.components_of<AdultCheck>()) {
    // Being open is not test enough: a check that closed on this very release is shut by now, and
    // took_back_key() keeps that same release from also leaving the scene.
    if (check->is_open() || check->took_back_key()) return false;
  }
  for (const ParentsCorner* corner : engine.components_of<ParentsCorner>()) {
    if (corner->is_open() || corner->took_back_key()) return false;
  }
  return true;
}

}  // namespace flow

void BackKey::describe(engine::TypeBuilder<BackKey>& t) {
  t.field("scene_name", &BackKey::scene_name);
  t.one_per_scene();
  t.require_scene(&BackKey::scene_name);
}

// As a back button: the step counter starts again in the scene it leads to.
void BackKey::on_frame() {
  if (!flow::back_key_for_scene(engine())) return;
  TriggerScriptValues::val = 0;
  engine().load_scene(scene_name);
}
