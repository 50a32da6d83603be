#include "platform/anim/anim_controller.h"

namespace engine {

void AnimController::describe(TypeBuilder<AnimController>& t) { t.field("default_state", &AnimController::default_state); }

void AnimController::rebind() { current_ = default_state; }

void AnimController::play(const std::string& state) { current_ = state; }

}  // namespace engine
