#pragma once
// A tool that only slides sideways: held, it follows the pointer's x at the
// height where it was pressed; released, it glides back to its start x.

#include "interaction/drag_tool.h"
#include "platform/particles/particle_emitter.h"
#include "platform/tween/tween_system.h"

class DragScript2 : public DragTool {
 public:
  static void describe(engine::TypeBuilder<DragScript2>& t);

  void on_pointer_pressed() override;
  void on_pointer_released() override;

  engine::RefList<engine::ParticleEmitter> listofparticle_false;

 private:
  void keep_held(engine::SceneObject& tool) override;

  engine::TweenId glide_ = 0;  // the slide back of the last release
};
