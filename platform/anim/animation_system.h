#pragma once
// Advances every live animation controller once per frame, in the animate
// phase after the tweens. Controllers join when they are created.

#include <memory>
#include <vector>

#include "platform/object/service.h"

namespace engine {

class AnimController;
class Component;
class Engine;

class AnimationSystem : public Service {
 public:
  void add(AnimController& controller);
  void animate_phase(Engine& engine, double dt) override;
  std::size_t count() const { return controllers_.size(); }

 private:
  std::vector<std::weak_ptr<Component>> controllers_;
};

}  // namespace engine
