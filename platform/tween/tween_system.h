#pragma once
// Moves, scales and shakes objects over time: by duration or by speed, after
// a delay, with a named easing curve (tweeny's curves) and a loop mode. A step
// consumes part of the frame time and hands the remainder on, so chained and
// looping tweens stay exact. Tweens end with their object and wait while it
// is hidden.
//
// A tween started during a frame takes its first step in the next frame, so a
// tween of d seconds started at time t arrives at exactly t + d.
//
// Tweens sit in one flat list and reach their objects by generation-checked
// handles, so a frame of thousands of tweens counts no references.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object/component_type.h"
#include "platform/object/math.h"
#include "platform/object/service.h"

namespace engine {

class Engine;
class Entity;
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
// The curve at progress t in [0, 1]: exactly 0 at 0 and 1 at 1, overshooting
// in between for the back and elastic curves.
float ease_value(Ease ease, float t);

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
  TweenSystem();
  ~TweenSystem() override;

  TweenId move_to(SceneObject& object, const Vec3& target, Axes axes, Space space, const TweenSettings& s);
  // Local scale x and y; z unchanged.
  TweenId scale_to(SceneObject& object, const Vec2& target, const TweenSettings& s);
  // Jumps to `from`, then returns to the scale the object had.
  TweenId scale_from(SceneObject& object, const Vec2& from, const TweenSettings& s);
  // Swings the z angle around its start by up to `degrees`, shrinking to 0
  // over the duration (seeded by the engine's random source).
  TweenId shake_rotation(SceneObject& object, float degrees, const TweenSettings& s);

  // Calm motion (a grown-ups' switch): shakes keep their timing and their
  // draws from the random source but move nothing. Idle pulses read it to
  // make themselves smaller (Scale_script, PressAnswer).
  void set_calm(bool calm) { calm_ = calm; }
  bool is_calm() const { return calm_; }

  // Pauses the tweens the object has now; tweens started later run.
  void pause_all(const SceneObject& object);
  void resume_all(const SceneObject& object);
  bool is_tweening(const SceneObject& object) const;
  bool is_running(TweenId id) const;
  // Ends one tween where it is; the object keeps its pose of the moment.
  void stop(TweenId id);
  std::size_t count() const;

  void animate_phase(Engine& engine, double dt) override;

 private:
  struct Tween;
  struct Plan;
  // The index of the new tween in both lists.
  std::size_t add(SceneObject& object, const TweenSettings& s);
  void step(Tween& t, Plan& plan, SceneObject& o, double dt);
  void start(Tween& t, Plan& plan, SceneObject& o);
  void apply(const Tween& t, const Plan& plan, SceneObject& o, float progress);
  std::size_t find(TweenId id) const;  // an index, or the list's size
  SceneObject* live_object(const Tween& t) const;

  // In the order they were started, which is the order they are stepped in:
  // what every frame reads, and beside it (same index) the rest.
  std::vector<Tween> tweens_;
  std::vector<Plan> plans_;
  // Where in an object the fields of a scale pulse begin and end, for
  // prefetching: one cache line, or two for a quarter of the placements.
  std::ptrdiff_t pulse_first_ = 0, pulse_last_ = 0;
  bool any_done_ = false;
  bool calm_ = false;
  TweenId next_id_ = 1;
  std::int64_t frame_ = -1;  // the frame of the current animate phase
  Engine* engine_ = nullptr;
};

// The engine's tween system; every engine built by add_engine_services has one.
TweenSystem& tweens(Engine& engine);

}  // namespace engine
