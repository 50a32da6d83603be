#pragma once
// An engine service (physics, input, tweens, animation, ...) that takes part in
// the frame at fixed phases. The engine calls the phases of all services in
// the order they were added.

#include <string>

namespace engine {

class Engine;

class Service {
 public:
  virtual ~Service() = default;
  // Before the physics steps: pointer and keys.
  virtual void input_phase(Engine&) {}
  // One fixed physics step, after the components' own step moments.
  virtual void physics_step(Engine&, double /*step*/) {}
  // After routines and delayed calls: tweens and animations.
  virtual void animate_phase(Engine&, double /*dt*/) {}
  // After the frame's structure changes were flushed, before drawing.
  virtual void end_of_frame(Engine&) {}
  // Around a scene change: nothing is reported while the old scene goes.
  virtual void scene_unloading(Engine&) {}
  virtual void scene_loaded(Engine&) {}
  // A load of `name` is on its way (Engine::expect_scene).
  virtual void scene_expected(Engine&, const std::string& /*name*/) {}
};

}  // namespace engine
