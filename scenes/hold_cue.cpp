#include "scenes/hold_cue.h"

#include <algorithm>
#include <cmath>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/view/sprite_renderer.h"

namespace {
constexpr float kMoveSeconds = 0.35f;  // coming down, and lifting again
constexpr float kWaitSeconds = 0.4f;   // lifted, before the next press
constexpr float kRingStart = 0.3f;     // the ring's size when it starts, of its full size

float smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3.0f - 2.0f * u);
}
}  // namespace

void HoldCue::describe(engine::TypeBuilder<HoldCue>& t) {
  t.field("ring", &HoldCue::ring);
  t.field("lift", &HoldCue::lift);
  t.field("hold_seconds", &HoldCue::hold_seconds);
  t.require([](const HoldCue& c, engine::CheckReport& r) {
    const engine::SceneObject* ring = c.ring.get();
    if (!ring || !ring->has<engine::SpriteRenderer>()) r.fail("ring", "needs an object with a SpriteRenderer");
    if (!(c.hold_seconds > 0.0f)) r.fail("hold_seconds", "must be above 0");
  });
}

float HoldCue::cycle_seconds() const { return kMoveSeconds + hold_seconds + kMoveSeconds + kWaitSeconds; }

void HoldCue::on_created() {
  if (engine::SceneObject* r = ring.get()) ring_scale_ = r->local_scale();
}

void HoldCue::on_enabled() {
  time_ = 0.0f;
  show(0.0f);
}

void HoldCue::on_frame() {
  time_ = std::fmod(time_ + engine().clock().delta(), cycle_seconds());
  show(time_);
}

void HoldCue::show(float t) {
  const bool calm = engine::tweens(engine()).is_calm();
  // How far lifted (1) or pressed (0), and how full the ring is (0 to 1, or hidden).
  float up = 0.0f, fill = -1.0f;
  if (calm) {
    fill = t / cycle_seconds();
  } else if (t < kMoveSeconds) {
    up = 1.0f - smooth(t / kMoveSeconds);
  } else if (t < kMoveSeconds + hold_seconds) {
    fill = (t - kMoveSeconds) / hold_seconds;
  } else {
    up = smooth((t - kMoveSeconds - hold_seconds) / kMoveSeconds);
  }
  // The hand's own place may be set by others (a hand brought back): only this cue's lift is undone.
  const engine::Vec3 at = object().local_position();
  const engine::Vec2 now{lift.x * up, lift.y * up};
  object().set_local_position({at.x - applied_.x + now.x, at.y - applied_.y + now.y, at.z});
  applied_ = now;
  engine::SceneObject* r = ring.get();
  if (!r) return;
  auto& picture = r->need<engine::SpriteRenderer>();
  // A hand hidden by its tool's press takes its ring with it.
  const auto* hand = object().get<engine::SpriteRenderer>();
  if (hand && !hand->is_enabled()) fill = -1.0f;
  if (fill < 0.0f) {
    if (picture.is_enabled()) picture.set_enabled(false);
    return;
  }
  if (!picture.is_enabled()) picture.set_enabled(true);
  const float s = kRingStart + (1.0f - kRingStart) * fill;
  r->set_local_scale({ring_scale_.x * s, ring_scale_.y * s, ring_scale_.z});
}
