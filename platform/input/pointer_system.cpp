#include "platform/input/pointer_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/frame_list.h"
#include "platform/view/camera.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace engine {

namespace {

// An object is not below itself, so the scroll view's own entry cannot win the inner search in
// find_hit.
bool is_below(const SceneObject& child, const SceneObject& ancestor) {
  for (const SceneObject* p = child.parent(); p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}

// An entry whose thing is gone, hidden or switched off since the list was
// built takes no press: what lay behind it does. A disabled button still
// covers what lies behind it.
bool still_there(const HitEntry& h) {
  if (h.object->is_gone() || !h.object->is_active_in_hierarchy() || h.component->is_gone()) return false;
  const bool button = h.kind == HitKind::Control && !h.scroll;
  return button || h.component->is_live();
}

void run_calls(Engine& engine, const std::vector<ActionCall>& calls, SceneObject& caller) {
  const std::vector<ActionCall> copy = calls;  // an action may change the button
  for (const ActionCall& call : copy) engine.invoke(call, &caller);
}

}  // namespace

// The serial must match the one noted at the press: a component pressed at 3, then hidden and
// shown again, is at 4 and stays deaf until the next press. The weak pointer keeps a new component
// at a reused address from passing for a freed one.
bool PointerSystem::still_hears(const Component& c) const {
  if (!c.is_live() || c.is_gone()) return false;
  for (const Hearer& h : hearers_) {
    if (h.component.lock().get() == &c) return h.live_serial == c.live_serial();
  }
  return false;
}

// The press goes to the object's live components, which are remembered; its
// later moments go only to those of them that stayed live since.
template <class F>
void PointerSystem::tell_hearers(Engine& engine, SceneObject& o, const char* moment, bool pressing, F&& f) {
  if (pressing) hearers_.clear();
  const auto comps = o.components();  // a moment may add or remove components
  for (const auto& c : comps) {
    // Asked before every component, since the one before may have hidden the object. During a
    // press, the components not yet reached are then not recorded either.
    if (o.is_gone() || !o.is_active_in_hierarchy()) return;
    if (pressing && c->is_live() && !c->is_gone()) {
      // Recorded before its moment runs: if the moment switches the component off and on again,
      // the serial no longer matches and the rest of the press passes it by.
      hearers_.push_back({c, c->live_serial()});
    } else if (pressing || !still_hears(*c)) {
      continue;
    }
    engine.guard(c.get(), moment, [&] { f(*c); });
  }
}

Vec3 PointerSystem::world_point(Engine& engine, float z) const {
  Camera* cam = Camera::main(engine);
  // Without a camera, screen and world units are the same, as in place(), so a world point
  // survives the way there and back.
  if (!cam) return {screen_.x, screen_.y, z};
  return cam->screen_to_world({screen_.x, screen_.y, z});
}

PointerSystem::Hit PointerSystem::find_hit(Engine& engine, const Vec2& world) {
  const Hit exact = exact_hit(engine, world);
  if (exact.object && !exact.backdrop) return exact;
  const Hit near = near_hit(engine, world);
  return near.object ? near : exact;
}

PointerSystem::Hit PointerSystem::near_hit(Engine& engine, const Vec2& world) {
  const Camera* cam = Camera::main(engine);
  float reach = kReachPx;
  if (cam) {
    const Vec3 s = cam->world_to_screen({world.x, world.y, 0.0f});
    const Vec3 a = cam->screen_to_world({s.x, s.y, 0.0f});
    const Vec3 b = cam->screen_to_world({s.x + kReachPx, s.y, 0.0f});
    reach = std::hypot(b.x - a.x, b.y - a.y);
  }
  struct Candidate {
    const HitEntry* entry;
    HitEntry::Nearest at;
  };
  std::vector<Candidate> near;
  const auto& entries = list_->hits(engine);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // A scroll view is dragged, never aimed at: it takes no stray press.
    const bool view = it->kind == HitKind::Control && it->scroll;
    if (it->kind == HitKind::Cover || view || it->backdrop || !it->drawn || !still_there(*it)) continue;
    const auto n = it->nearest(world);
    if (n && n->distance > 0.0f && n->distance <= reach) near.push_back({&*it, *n});
  }
  // Nearest first, frontmost among equals.
  std::stable_sort(near.begin(), near.end(),
                   [](const Candidate& a, const Candidate& b) { return a.at.distance < b.at.distance; });
  for (const Candidate& c : near) {
    // Just inside its edge, where the press would land on it unless
    // something else lies over it there.
    const float in = reach * 0.02f / c.at.distance;
    const Vec2 edge{c.at.at.x + (c.at.at.x - world.x) * in, c.at.at.y + (c.at.at.y - world.y) * in};
    const Hit h = exact_hit(engine, edge);
    if (h.object == c.entry->object && !h.backdrop) return h;
  }
  return {};
}

PointerSystem::Hit PointerSystem::exact_hit(Engine& engine, const Vec2& world) {
  auto takes = [&](const HitEntry& h) { return h.holds(world) && still_there(h); };
  // A cover inside a scroll view is the view's to drag; any other takes the
  // press for its own object, so nothing behind it hears the press.
  auto hit_of = [](const HitEntry& h) -> Hit {
    if (h.kind == HitKind::Cover && h.scroll) return {&h.scroll->object(), h.scroll};
    return {h.object, h.kind == HitKind::Cover ? nullptr : h.scroll, h.backdrop};
  };
  if (!list_) list_ = &frame_list(engine);  // a service for the engine's whole life
  const auto& entries = list_->hits(engine);
  auto best = std::find_if(entries.rbegin(), entries.rend(), takes);
  if (best == entries.rend()) return {};
  if (best->backdrop) {
    // The backdrop's box answers only where nothing drawn would: a figure drawn behind it (on a lower
    // order) still takes its own press.
    const auto drawn = std::find_if(std::next(best), entries.rend(),
                                    [&](const HitEntry& h) { return !h.backdrop && h.drawn && takes(h); });
    if (drawn != entries.rend()) best = drawn;
  }
  if (best->scroll && best->kind == HitKind::Control) {
    // A part inside the view that takes the press wins over the view, drawn in front or not.
    const auto inner = std::find_if(entries.rbegin(), entries.rend(),
                                    [&](const HitEntry& h) { return is_below(*h.object, *best->object) && takes(h); });
    if (inner != entries.rend()) return hit_of(*inner);
  }
  return hit_of(*best);
}

SceneObject* PointerSystem::hit_test(Engine& engine, const Vec2& world) { return find_hit(engine, world).object; }

bool PointerSystem::place(Engine& engine, const PointerEvent& e) {
  const Camera* cam = Camera::main(engine);
  auto to_screen = [&](const Vec2& w) {
    if (!cam) return w;
    const Vec3 s = cam->world_to_screen({w.x, w.y, 0.0f});
    return Vec2{s.x, s.y};
  };
  // Only the screen position is kept, so a camera that moves while the pointer is held changes the
  // world point. An event with no place at all leaves the position as it was; a name that is not
  // found returns false, and input_phase skips the event.
  if (e.screen) {
    screen_ = *e.screen;
  } else if (e.world) {
    screen_ = to_screen(*e.world);
  } else if (!e.object_name.empty()) {
    const SceneObject* o = engine.find_active(e.object_name);
    if (!o) {
      engine.log().error("pointer event: no active object named '" + e.object_name + "'");
      return false;
    }
    const Vec3 w = o->world_position();
    screen_ = to_screen({w.x, w.y});
  }
  return true;
}

void PointerSystem::press(Engine& engine) {
  const Vec3 w = world_point(engine);
  const Hit hit = find_hit(engine, {w.x, w.y});
  letting_go_ = false;
  if (latched_ && hit.object == latched_.get()) {
    // The second tap on a held button: its press is the one still going.
    pressed_ = latched_;
    hearers_ = latched_hearers_;
    latched_ = nullptr;
    latched_hearers_.clear();
    letting_go_ = true;
    pressed_at_ = screen_;
    pressed_this_frame_ = true;
    return;
  }
  pressed_ = hit.object;
  scrolling_ = hit.scroll;
  scroll_from_ = {w.x, w.y};
  pressed_at_ = screen_;
  pressed_this_frame_ = true;
  if (!hit.object) return;
  SceneObject& o = *hit.object;
  tell_hearers(engine, o, "pointer pressed", true, [](Component& c) { c.on_pointer_pressed(); });
  if (UiButton* b = o.get<UiButton>(); b && still_hears(*b)) {
    engine.guard(b, "pointer pressed", [&] { b->play_click(); });
    run_calls(engine, b->on_press, o);
  }
}

void PointerSystem::drag(Engine& engine) {
  SceneObject* o = pressed_.get();
  if (!o || !o->is_active_in_hierarchy()) return;
  tell_hearers(engine, *o, "pointer dragged", false, [](Component& c) { c.on_pointer_dragged(); });

  const Vec3 now = world_point(engine);
  const Vec2 from = scroll_from_;
  // Moved on before the view is checked, so a view that was disabled for some frames does not jump
  // by the travel it missed.
  scroll_from_ = {now.x, now.y};
  ScrollView* view = scrolling_.get();
  if (!view || !view->is_live()) return;
  const UiRect* content = view->content.get();
  if (!content) return;
  // The finger's vertical travel in the content's parent space; the view
  // keeps the content within its ends.
  const SceneObject* parent = content->object().parent();
  // Both ends are converted because the parent may be scaled: under a parent at the origin with
  // scale 0.5, a finger going from y 2 to 5 gives 4 and 10, a scroll of 6.
  const Vec3 a = parent ? parent->inverse_transform_point({from.x, from.y, 0.0f}) : Vec3{from.x, from.y, 0.0f};
  const Vec3 b = parent ? parent->inverse_transform_point(now) : now;
  view->scroll_by(b.y - a.y);
}

void PointerSystem::release(Engine& engine) {
  SceneObject* o = pressed_.get();
  if (o && tap_holds_ && !letting_go_ && o->is_active_in_hierarchy()) {
    if (const UiButton* b = o->get<UiButton>(); b && still_hears(*b) && !b->on_release.empty()) {
      latched_ = pressed_;
      latched_hearers_ = hearers_;
      pressed_ = nullptr;
      scrolling_ = nullptr;
      hearers_.clear();
      return;
    }
  }
  letting_go_ = false;
  pressed_ = nullptr;
  scrolling_ = nullptr;
  if (o && o->is_active_in_hierarchy()) release_to(engine, *o);
  hearers_.clear();
}

void PointerSystem::release_to(Engine& engine, SceneObject& o) {
  tell_hearers(engine, o, "pointer released", false, [](Component& c) { c.on_pointer_released(); });
  UiButton* b = o.get<UiButton>();
  if (!b || !still_hears(*b) || o.is_gone()) return;
  run_calls(engine, b->on_release, o);
  const Vec3 w = world_point(engine);
  if (still_hears(*b) && !o.is_gone() && (hit_test(engine, {w.x, w.y}) == &o || slid_off(engine, o))) {
    run_calls(engine, b->on_click, o);
  }
}

// The finger lifted a few pixels from where it went down on the button, which
// is still there: a tap whose finger slid, not a finger that left.
bool PointerSystem::slid_off(Engine& engine, SceneObject& o) {
  if (std::hypot(screen_.x - pressed_at_.x, screen_.y - pressed_at_.y) > kSlidePx) return false;
  const Camera* cam = Camera::main(engine);
  const Vec3 w = cam ? cam->screen_to_world({pressed_at_.x, pressed_at_.y, 0.0f}) : Vec3{pressed_at_.x, pressed_at_.y, 0.0f};
  return hit_test(engine, {w.x, w.y}) == &o;
}

void PointerSystem::set_tap_holds(bool on) { tap_holds_ = on; }

void PointerSystem::input_phase(Engine& engine) {
  layout_canvases(engine);
  if (filter_) filter_->filter(engine);
  if (latched_) {
    const UiButton* b = latched_->is_active_in_hierarchy() ? latched_->get<UiButton>() : nullptr;
    if (!b || !b->is_live()) {
      latched_ = nullptr;  // its step is done
    } else if (!tap_holds_ && !down_) {
      // Tap holds were switched off while it was held: it is let go.
      SceneObject& o = *latched_;
      latched_ = nullptr;
      hearers_ = latched_hearers_;
      release_to(engine, o);
      hearers_.clear();
    }
  }
  InputQueue* q = engine.service<InputQueue>();
  back_released_ = q && q->back_released();
  pressed_this_frame_ = false;
  if (q) {
    const std::vector<PointerEvent> events = q->pointer_events();
    for (const PointerEvent& e : events) {
      if (!place(engine, e)) continue;
      switch (e.kind) {
        case PointerEvent::Kind::Down:
          if (down_) break;  // one pointer: a second finger changes nothing
          down_ = true;
          press(engine);
          break;
        case PointerEvent::Kind::Move:
          break;
        case PointerEvent::Kind::Up:
          if (!down_) break;
          down_ = false;
          release(engine);
          break;
      }
    }
  }
  if (down_ && !pressed_this_frame_) drag(engine);
}

void PointerSystem::end_of_frame(Engine& engine) { layout_canvases(engine); }

void PointerSystem::scene_loaded(Engine&) {
  pressed_ = nullptr;
  latched_ = nullptr;
  latched_hearers_.clear();
  letting_go_ = false;
  scrolling_ = nullptr;
  hearers_.clear();
}

PointerSystem& pointer(Engine& engine) {
  PointerSystem* p = engine.service<PointerSystem>();
  if (!p) throw StepFailure("the engine has no pointer");
  return *p;
}

}  // namespace engine
