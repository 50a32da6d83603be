#include "platform/sdl/ui_placement.h"

#include "platform/object/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace engine::sdl {

WorldRect ui_world_rect(const SceneObject& object, const UiRect& rect) {
  const Vec3 p = object.world_position();
  const Vec3 s = object.world_scale();
  return {{p.x, p.y}, {rect.size.x * s.x, rect.size.y * s.y}, object.world_euler().z};
}

}  // namespace engine::sdl
