#pragma once
// Moves, scales and shakes objects over time: by duration or by speed, after
// a delay, with a named easing curve (tweeny's curves) and a loop mode. A step
// consumes part of the frame time and hands the remainder on, so chained and
// looping tweens stay exact. Tweens end with their object and wait while it
// is hidden.

#include <cstdint>
#include <vector>

#include "platform/object/component_type.h"
#include "platform/object/math.h"
#include "platform/object/service.h"

namespace engine {

class Engine;
class SceneObject;

enum class Ease : std::int32_t {
  Linear = 0,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseOutBounce,
};
// The names scene data uses ("linear", "easeOutExpo", ...).
const EnumNames& ease_names();

enum class LoopMode : std::int32_t { None = 0, Loop = 1, PingPong = 2 };
const EnumNames& loop_mode_names();

enum class Space : std::int32_t { World = 0, Local = 1 };

struct TweenSettings {
  float duration = 1.0f;  // seconds, or units per second when by_speed
  bool by_speed = false;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  LoopMode loop = LoopMode::None;
};

// Which axes a move changes.
struct Axes {
  bool x = true, y = true, z = true;
};

using TweenId = std::uint64_t;

class TweenSystem : public Service {
 public:
  TweenId move_to(SceneObject& object, const Vec3& target, Axes axes, Space space, const TweenSettings& s);
  // Local scale x and y; z unchanged.
  TweenId scale_to(SceneObject& object, const Vec2& target, const TweenSettings& s);
  // Jumps to `from`, then returns to the scale the object had.
  TweenId scale_from(SceneObject& object, const Vec2& from, const TweenSettings& s);
  // Swings the z angle around its start by up to `degrees`, shrinking to 0
  // over the duration (seeded by the engine's random source).
  TweenId shake_rotation(SceneObject& object, float degrees, const TweenSettings& s);

  void pause_all(const SceneObject& object);
  void resume_all(const SceneObject& object);
  bool is_tweening(const SceneObject& object) const;
  std::size_t count() const;

  void animate_phase(Engine& engine, double dt) override;
};

// The engine's tween system; every engine built by add_engine_services has one.
TweenSystem& tweens(Engine& engine);

}  // namespace engine
