#include "platform/anim/animation_system.h"

#include "platform/anim/anim_controller.h"
#include "platform/object/engine.h"

namespace engine {

void AnimationSystem::add(AnimController& controller) {
  controllers_.push_back(std::static_pointer_cast<Component>(controller.shared_from_this()));
}

void AnimationSystem::animate_phase(Engine& engine, double dt) {
  // By index: an event may show an object whose controller joins meanwhile;
  // it begins in the next frame.
  const std::size_t n = controllers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = controllers_[i].lock();
    if (!c || !c->is_live() || c->is_gone()) continue;
    auto& controller = static_cast<AnimController&>(*c);
    engine.guard(&controller, "animation", [&] { controller.advance(dt); });
  }
  std::erase_if(controllers_, [](const std::weak_ptr<Component>& w) {
    const auto c = w.lock();
    return !c || c->is_gone();
  });
}

}  // namespace engine
