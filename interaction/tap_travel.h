#pragma once
// Play by taps alone, for a child who cannot drag or hold yet; a grown-up
// switches it on in the parents' corner ("tapsonly" in the store: 0 off, 1 on).
// A tap on a tool picks it; a tap anywhere else sends it there: a finger of
// its own presses the tool, glides it along and lifts it through the pointer,
// so the tool's press, drag and release run as in a drag and its collider
// enters what lies on the way. At the end it stays held until the step moves
// on, the tool goes away, the bar it fills stops, or the child taps again.
// Hold controls are held by one tap (the pointer's tap holds).
//
// It takes part in the frame as a service; the pointer hands it each frame's
// events just before it reads them (from the frame after it was added).

#include <cstdint>

#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/input/pointer_system.h"
#include "platform/object/service.h"

namespace engine {
class Engine;
class SceneObject;
struct PointerEvent;
}  // namespace engine

class TapTravel : public engine::Service, public engine::PointerFilter {
 public:
  static constexpr const char* kKey = "tapsonly";
  static bool switched_on(engine::Engine& engine);

  void input_phase(engine::Engine& engine) override;
  void filter(engine::Engine& engine) override;
  void scene_loaded(engine::Engine& engine) override;

  // The tool picked and waiting for where to go, or on its way; null when none.
  engine::SceneObject* picked() const { return tool_.get(); }
  bool travelling() const { return phase_ == Phase::Going || phase_ == Phase::Resting; }

 private:
  enum class Phase { Idle, Picked, Going, Resting };
  void child_event(engine::Engine& engine, const engine::PointerEvent& e, const engine::Vec2& world);
  void tapped(engine::Engine& engine, const engine::Vec2& world);
  void go(engine::Engine& engine);
  void push(engine::Engine& engine, int kind, const engine::Vec2& world);
  void reset();

  Phase phase_ = Phase::Idle;
  engine::Ref<engine::SceneObject> tool_;
  // The child's finger on its way down: where it went down and on what.
  bool child_down_ = false;
  engine::Vec2 child_from_;
  engine::Vec2 child_from_px_;
  engine::Ref<engine::SceneObject> child_on_;
  // The finger of its own.
  engine::Vec2 finger_;
  engine::Vec2 to_;
  double rest_since_ = 0.0;
  std::int32_t step_at_ = 0;
  bool child_tapped_ = false;
};
