#pragma once
// The orthographic main camera: its object's position is the centre of the
// view, `size` is half the view's height in world units. Screen points are
// pixels of the 1920x1080 reference, origin at the bottom left.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

class Engine;

inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

class Camera : public Component {
 public:
  static void describe(TypeBuilder<Camera>& t);

  float size = 5.0f;
  bool is_main = true;
  Color background{0.55f, 0.8f, 0.95f, 1.0f};

  // x and y from the screen point; z is the depth in front of the camera.
  Vec3 screen_to_world(const Vec3& screen) const;
  Vec3 world_to_screen(const Vec3& world) const;
  float half_width() const { return size * kReferenceWidth / kReferenceHeight; }

  // The live main camera of the scene, or null.
  static Camera* main(const Engine& engine);
};

}  // namespace engine
