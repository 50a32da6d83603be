#pragma once
// Small helpers the scene controllers share.

#include "platform/anim/anim_controller.h"
#include "platform/object/ref_list.h"
#include "platform/object/scene_object.h"
#include "platform/object/step_failure.h"
#include "platform/object/type_builder.h"

namespace scenes {

// Switches every object of the list, first to last.
inline void set_all_active(const engine::RefList<engine::SceneObject>& list, bool active) {
  for (engine::SceneObject& o : list) o.set_active(active);
}

// Back to the start, the named state from its beginning, and running.
inline void restart_animation(engine::AnimController& anim, const std::string& state) {
  anim.rebind();
  anim.play(state);
  anim.set_enabled(true);
}

}  // namespace scenes
