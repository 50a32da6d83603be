#include "platform/view/camera.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
  // Half the view's height in world units: a view of nothing, or of kilometres, shows no scene.
  t.field("size", &Camera::size, FieldRange{0.1f, 1000.0f});
  t.field("is_main", &Camera::is_main);
  t.field("background", &Camera::background);
}

Vec3 Camera::screen_to_world(const Vec3& screen) const {
  const Vec3 c = object().world_position();
  // At size 5 a pixel is 10 / 1080 units, so the top right corner lies about 8.89 right of the
  // centre and 5 above it.
  const float units_per_pixel = 2.0f * size / kReferenceHeight;
  return {c.x + (screen.x - kReferenceWidth * 0.5f) * units_per_pixel,
          c.y + (screen.y - kReferenceHeight * 0.5f) * units_per_pixel, c.z + screen.z};
}

Vec3 Camera::world_to_screen(const Vec3& world) const {
  const Vec3 c = object().world_position();
  // A size of 0 maps every point to the screen's centre instead of dividing by zero.
  const float pixels_per_unit = size != 0.0f ? kReferenceHeight / (2.0f * size) : 0.0f;
  return {kReferenceWidth * 0.5f + (world.x - c.x) * pixels_per_unit,
          kReferenceHeight * 0.5f + (world.y - c.y) * pixels_per_unit, world.z - c.z};
}

Camera* Camera::main(const Engine& engine) {
  // Asked several times a frame: the engine's list of cameras, not every object.
  Camera* any = nullptr;
  for (Camera* c : engine.components_of<Camera>()) {
    if (!c->is_live() || !c->object().is_active_in_hierarchy()) continue;
    if (c->is_main) return c;
    // The first usable camera stands in when none is flagged as main.
    if (!any) any = c;
  }
  return any;
}

}  // namespace engine
