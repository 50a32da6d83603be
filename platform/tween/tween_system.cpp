#include "platform/tween/tween_system.h"

#include "platform/object/engine.h"

namespace engine {

const EnumNames& ease_names() {
  static const EnumNames names = {
      {"linear", 0},         {"easeInSine", 1},    {"easeOutSine", 2},    {"easeInOutSine", 3},
      {"easeInQuad", 4},     {"easeOutQuad", 5},   {"easeInOutQuad", 6},  {"easeInCubic", 7},
      {"easeOutCubic", 8},   {"easeInOutCubic", 9}, {"easeInExpo", 10},   {"easeOutExpo", 11},
      {"easeInOutExpo", 12}, {"easeInBack", 13},   {"easeOutBack", 14},   {"easeInOutBack", 15},
      {"easeInElastic", 16}, {"easeOutElastic", 17}, {"easeOutBounce", 18},
  };
  return names;
}

const EnumNames& loop_mode_names() {
  static const EnumNames names = {{"none", 0}, {"loop", 1}, {"pingPong", 2}};
  return names;
}

// The tween engine itself comes with the motion layer; these keep callers linking.
TweenId TweenSystem::move_to(SceneObject&, const Vec3&, Axes, Space, const TweenSettings&) { return 0; }
TweenId TweenSystem::scale_to(SceneObject&, const Vec2&, const TweenSettings&) { return 0; }
TweenId TweenSystem::scale_from(SceneObject&, const Vec2&, const TweenSettings&) { return 0; }
TweenId TweenSystem::shake_rotation(SceneObject&, float, const TweenSettings&) { return 0; }
void TweenSystem::pause_all(const SceneObject&) {}
void TweenSystem::resume_all(const SceneObject&) {}
bool TweenSystem::is_tweening(const SceneObject&) const { return false; }
std::size_t TweenSystem::count() const { return 0; }
void TweenSystem::animate_phase(Engine&, double) {}

TweenSystem& tweens(Engine& engine) {
  TweenSystem* t = engine.service<TweenSystem>();
  if (!t) throw StepFailure("the engine has no tween system");
  return *t;
}

}  // namespace engine
