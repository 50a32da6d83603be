#include "interaction/tap_travel.h"

#include <cmath>
#include <vector>

#include "interaction/drag_tool.h"
#include "platform/input/input_queue.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/settings/settings_store.h"
#include "platform/view/camera.h"
#include "shared/run_values.h"

namespace {

// How far the tool glides in a frame, in world units: about a child's drag.
constexpr float kGlideStep = 0.3f;
// Held at its end at least this long before it may be let go, so that what
// it entered has its physics step to count it.
constexpr double kRestAtLeast = 0.5;
// A tap: the finger lifts within this many pixels of where it went down.
constexpr float kTapSlidePx = 20.0f;

bool is_tool(const engine::SceneObject* o) {
  if (!o || !o->is_active_in_hierarchy()) return false;
  const DragTool* t = o->get<DragTool>();
  return t && t->is_live();
}

engine::Vec2 screen_of(engine::Engine& engine, const engine::Vec2& world) {
  const engine::Camera* cam = engine::Camera::main(engine);
  if (!cam) return world;
  const engine::Vec3 s = cam->world_to_screen({world.x, world.y, 0.0f});
  return {s.x, s.y};
}

engine::Vec2 world_of(engine::Engine& engine, const engine::PointerEvent& e) {
  const engine::Camera* cam = engine::Camera::main(engine);
  if (e.world) return *e.world;
  if (e.screen) {
    if (!cam) return *e.screen;
    const engine::Vec3 w = cam->screen_to_world({e.screen->x, e.screen->y, 0.0f});
    return {w.x, w.y};
  }
  if (const engine::SceneObject* o = engine.find_active(e.object_name)) {
    const engine::Vec3 p = o->world_position();
    return {p.x, p.y};
  }
  return engine::pointer(engine).screen_position();
}

}  // namespace

bool TapTravel::switched_on(engine::Engine& engine) {
  engine::SettingsStore& store = engine.settings();
  return store.has_key(kKey) && store.get_int(kKey) == 1;
}

void TapTravel::reset() {
  phase_ = Phase::Idle;
  tool_ = nullptr;
  child_down_ = false;
  child_on_ = nullptr;
  child_tapped_ = false;
}

void TapTravel::scene_loaded(engine::Engine&) { reset(); }

void TapTravel::push(engine::Engine& engine, int kind, const engine::Vec2& world) {
  engine::PointerEvent ev;
  ev.kind = static_cast<engine::PointerEvent::Kind>(kind);
  ev.world = world;
  if (auto* q = engine.service<engine::InputQueue>()) q->push(ev);
}

void TapTravel::input_phase(engine::Engine& engine) { engine::pointer(engine).set_filter(this); }

void TapTravel::filter(engine::Engine& engine) {
  engine::PointerSystem& pointer = engine::pointer(engine);
  const bool on = switched_on(engine);
  pointer.set_tap_holds(on);
  if (!on) {
    if (travelling()) push(engine, static_cast<int>(engine::PointerEvent::Kind::Up), finger_);
    if (phase_ != Phase::Idle) reset();
    return;
  }
  auto* queue = engine.service<engine::InputQueue>();
  if (!queue) return;
  if (travelling()) {
    // The child's finger waits while the tool travels; a tap of it lets the tool go.
    for (const engine::PointerEvent& e : queue->take_pointer_events()) {
      if (e.kind == engine::PointerEvent::Kind::Down) child_tapped_ = true;
    }
    go(engine);
    return;
  }
  const std::vector<engine::PointerEvent> events = queue->pointer_events();  // a tap may add the tool's press
  for (const engine::PointerEvent& e : events) child_event(engine, e, world_of(engine, e));
  if (phase_ == Phase::Going) go(engine);
}

void TapTravel::child_event(engine::Engine& engine, const engine::PointerEvent& e, const engine::Vec2& world) {
  switch (e.kind) {
    case engine::PointerEvent::Kind::Down:
      child_down_ = true;
      child_from_ = world;
      child_from_px_ = screen_of(engine, world);
      child_on_ = engine::pointer(engine).hit_test(engine, world);
      break;
    case engine::PointerEvent::Kind::Move:
      break;
    case engine::PointerEvent::Kind::Up: {
      if (!child_down_) break;
      child_down_ = false;
      const engine::Vec2 px = screen_of(engine, world);
      if (std::hypot(px.x - child_from_px_.x, px.y - child_from_px_.y) <= kTapSlidePx) tapped(engine, child_from_);
      break;
    }
  }
}

void TapTravel::tapped(engine::Engine& engine, const engine::Vec2& world) {
  engine::SceneObject* on = child_on_.get();
  if (is_tool(on)) {
    // Picks it, or puts it back down when it was the one picked.
    tool_ = on == tool_.get() ? nullptr : on;
    phase_ = tool_ ? Phase::Picked : Phase::Idle;
    return;
  }
  if (phase_ != Phase::Picked || !is_tool(tool_.get())) {
    reset();
    return;
  }
  // Its own finger goes down on the tool where a press takes it: its middle.
  const engine::Vec3 at = tool_->world_position();
  finger_ = {at.x, at.y};
  if (engine::pointer(engine).hit_test(engine, finger_) != tool_.get()) {
    reset();
    return;
  }
  to_ = world;
  phase_ = Phase::Going;
  child_tapped_ = false;
  // The child's lift is this frame's: the tool's press follows it.
  push(engine, static_cast<int>(engine::PointerEvent::Kind::Down), finger_);
}

void TapTravel::go(engine::Engine& engine) {
  using Kind = engine::PointerEvent::Kind;
  const double now = engine.clock().time();
  if (!is_tool(tool_.get())) {
    push(engine, static_cast<int>(Kind::Up), finger_);
    reset();
    return;
  }
  if (phase_ == Phase::Going) {
    if (child_tapped_) {
      push(engine, static_cast<int>(Kind::Up), finger_);
      reset();
      return;
    }
    const float dx = to_.x - finger_.x, dy = to_.y - finger_.y;
    const float len = std::hypot(dx, dy);
    if (len <= kGlideStep) {
      finger_ = to_;
      phase_ = Phase::Resting;
      rest_since_ = now;
      step_at_ = TriggerScriptValues::val;
    } else {
      finger_ = {finger_.x + dx / len * kGlideStep, finger_.y + dy / len * kGlideStep};
    }
    push(engine, static_cast<int>(Kind::Move), finger_);
    return;
  }
  // Resting: held where it was sent until there is nothing more for it there.
  const bool rested = now - rest_since_ >= kRestAtLeast;
  const bool step_moved = TriggerScriptValues::val != step_at_;
  if (child_tapped_ || (rested && (step_moved || !barObjValues::barflag))) {
    push(engine, static_cast<int>(Kind::Up), finger_);
    reset();
  }
}
