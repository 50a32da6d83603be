#include "platform/input/pointer_system.h"

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/render/camera.h"

namespace engine {

Vec3 PointerSystem::world_point(Engine& engine, float z) const {
  Camera* cam = Camera::main(engine);
  if (!cam) return {screen_.x, screen_.y, z};
  return cam->screen_to_world({screen_.x, screen_.y, z});
}

void PointerSystem::input_phase(Engine& engine) {
  // Hit testing and dispatch of the pointer moments come with the physics and
  // input layer; until then only the back key is read.
  InputQueue* q = engine.service<InputQueue>();
  back_released_ = q && q->back_released();
}

PointerSystem& pointer(Engine& engine) {
  PointerSystem* p = engine.service<PointerSystem>();
  if (!p) throw StepFailure("the engine has no pointer");
  return *p;
}

}  // namespace engine
