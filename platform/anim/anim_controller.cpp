/*
 * Plays one state's clip at a time on the object and on the targets its tracks name. on_created
 * records the rest pose, begin puts the playhead at the start of a state, and advance moves it by
 * a time step, fires the events that are due and then writes the pose. rebind puts the recorded
 * values back before it begins default_state, while play switches state without that. Each begin
 * raises generation_, which is how advance notices that an event's receiver has changed the state
 * under it.
 */
#include "platform/anim/anim_controller.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/object/check_report.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/camera.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

namespace {

// Passes of a looping state one frame may play; the rest of a step that holds
// more is dropped.
constexpr int kMaxPassesPerFrame = 16;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The key pair around `time`, blended; before the first key the first holds,
// after the last the last.
AnimKey sample(const AnimTrack& track, float time, bool flag) {
  const auto& keys = track.keys;
  // These two returns also keep the search below in bounds: past them, time lies strictly between
  // the first and last key, so next is neither begin nor end.
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  // A flag changes at its key, not on the way: with true at 0 s and false at 2 s, 1.9 s still
  // gives true.
  if (flag) return a;
  const float span = b.time - a.time;
  // Keys of 10 at 1 s and 20 at 3 s give u = 0.25 at 1.5 s, hence 12.5.
  const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  AnimKey k;
  k.time = time;
  k.value = {lerp(a.value.x, b.value.x, u), lerp(a.value.y, b.value.y, u), lerp(a.value.z, b.value.z, u)};
  return k;
}

}  // namespace

void AnimController::describe(TypeBuilder<AnimController>& t) {
  t.field("default_state", &AnimController::default_state);
  t.custom_field("states", &AnimController::states, read_anim_states);
  t.action("rebind", &AnimController::rebind);
  t.require([](const AnimController& c, CheckReport& r) {
    if (!c.default_state.empty() && !c.states.find(c.default_state)) {
      r.fail("default_state", "names no state of 'states': '" + c.default_state + "'");
    }
    for (const auto& clip : c.states.clips) {
      for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimTrack& track = clip.tracks[i];
        const SceneObject* o = track.own ? &c.object() : track.target.get();
        if (!o) continue;
        const bool sprite = track.property == AnimProperty::Alpha || track.property == AnimProperty::SpriteEnabled;
        const std::string at = "state '" + clip.name + "' track " + std::to_string(i);
        if (sprite && !o->has<SpriteRenderer>()) r.fail("states", at + ": object '" + o->name() + "' has no SpriteRenderer");
        if (track.property == AnimProperty::CameraSize && !o->has<Camera>()) {
          r.fail("states", at + ": object '" + o->name() + "' has no Camera");
        }
      }
    }
  });
}

SceneObject* AnimController::target_of(const AnimTrack& track) const {
  return track.own ? &object() : track.target.get();
}

void AnimController::on_created() {
  // The rest pose: every property some state animates, as it is now.
  rest_pose_.clear();
  for (const auto& clip : states.clips) {
    for (const auto& track : clip.tracks) {
      SceneObject* target = target_of(track);
      if (!target) continue;
      SceneObject& o = *target;
      // Several states may animate the same property of one object; one record serves them all, as
      // the value now is the same for each.
      const bool known = std::any_of(rest_pose_.begin(), rest_pose_.end(), [&](const PoseValue& p) {
        return p.property == track.property && p.target.get() == &o;
      });
      if (known) continue;
      PoseValue p{&o, track.property, {}, false};
      switch (track.property) {
        case AnimProperty::Position: p.value = o.local_position(); break;
        case AnimProperty::Rotation: p.value.x = o.local_euler().z; break;
        case AnimProperty::Scale: p.value = o.local_scale(); break;
        case AnimProperty::Alpha:
          if (auto* s = o.get<SpriteRenderer>()) p.value.x = s->color.a;
          break;
        case AnimProperty::Active: p.flag = o.is_active_self(); break;
        case AnimProperty::SpriteEnabled:
          if (auto* s = o.get<SpriteRenderer>()) p.flag = s->is_enabled();
          break;
        case AnimProperty::CameraSize:
          if (auto* c = o.get<Camera>()) p.value.x = c->size;
          break;
      }
      rest_pose_.push_back(std::move(p));
    }
  }
  // Joins the system only after the rest pose is recorded, so that animated values are not taken
  // for it.
  if (auto* system = engine().service<AnimationSystem>()) system->add(*this);
  // A state played while the object was still hidden (an effect bundle plays
  // it, then shows the object) is kept.
  if (generation_ == 0) begin(default_state);
}

// Moves the playhead only; the pose shows at the next advance. An empty or unknown name leaves
// clip_ null, and advance then does nothing.
void AnimController::begin(const std::string& state) {
  current_ = state;
  clip_ = state.empty() ? nullptr : states.find(state);
  time_ = 0.0;
  next_event_ = 0;
  holding_ = false;
  // If advance still runs in this frame it takes a step of 0, so time from before the state began
  // is not counted into it.
  begun_frame_ = engine().clock().frame();
  ++generation_;
}

// Restores only what on_created recorded, the properties some state animates; other changes stay.
// Targets destroyed since then are skipped.
void AnimController::rebind() {
  for (const auto& p : rest_pose_) {
    SceneObject* o = p.target.get();
    if (!o) continue;
    switch (p.property) {
      case AnimProperty::Position: o->set_local_position(p.value); break;
      case AnimProperty::Rotation: {
        // Only z belongs to the animation; x and y are read back so that they survive the write.
        const Vec3 e = o->local_euler();
        o->set_local_euler({e.x, e.y, p.value.x});
        break;
      }
      case AnimProperty::Scale: o->set_local_scale(p.value); break;
      case AnimProperty::Alpha:
        if (auto* s = o->get<SpriteRenderer>()) s->color.a = p.value.x;
        break;
      case AnimProperty::Active:
        if (o->is_active_self() != p.flag) o->set_active(p.flag);
        break;
      case AnimProperty::SpriteEnabled:
        if (auto* s = o->get<SpriteRenderer>()) s->set_enabled(p.flag);
        break;
      case AnimProperty::CameraSize:
        if (auto* c = o->get<Camera>()) c->size = p.value.x;
        break;
    }
  }
  begin(default_state);
}

void AnimController::play(const std::string& state) {
  // An unknown name leaves the current state running. A known one starts from time 0 even when it
  // is already playing.
  if (!states.find(state)) {
    engine().log().error("AnimController on '" + object().name() + "': no state '" + state + "' to play");
    return;
  }
  begin(state);
}

void AnimController::fire_events_until(double until, std::uint64_t generation) {
  while (clip_ && next_event_ < clip_->events.size() &&
         clip_->events[next_event_].time <= until + Clock::kEpsilon) {
    // The index moves on before the call: a receiver that begins another state resets it to 0, and
    // an increment afterwards would skip that state's first event.
    const AnimEvent& e = clip_->events[next_event_++];
    engine().invoke(e.call, &object());
    // The receiver may have begun another state here or hidden this object.
    if (generation != generation_ || !is_live()) return;
  }
}

void AnimController::advance(double dt) {
  if (!clip_ || holding_) return;
  if (begun_frame_ == engine().clock().frame()) dt = 0.0;
  const std::uint64_t generation = generation_;
  const double length = clip_->length;
  // With length 1, time_ 0.9 and dt 0.3, t is 1.2: the first pass fires events up to 1, a looping
  // state then begins a second pass that fires those up to 0.2, and the pose is taken at 0.2.
  double t = time_ + dt;
  // A pass far shorter than the frame (data the checker refuses) must not hold the frame.
  int passes = 0;
  while (true) {
    const double until = std::min(t, length);
    time_ = until;
    fire_events_until(until, generation);
    if (generation != generation_) return;  // the new state shows next frame
    if (!is_live()) return;
    if (t + Clock::kEpsilon < length) break;
    // The events up to the end have fired by now; the last pose is applied once below, and later
    // calls return at the top.
    if (!clip_->loop || length <= 0.0) {
      time_ = length;
      holding_ = true;
      break;
    }
    // The pass ends; the next begins with what is left of the step.
    t = std::max(0.0, t - length);
    time_ = 0.0;
    next_event_ = 0;
    // Leaving here shows the pose at time 0, with the new pass's events still to fire.
    if (++passes >= kMaxPassesPerFrame) break;
  }
  apply_pose();
}

// Needs clip_ to be set, which advance has checked. Tracks are written in order, so of two on the
// same property of one object the later wins.
void AnimController::apply_pose() const {
  const auto time = static_cast<float>(time_);
  for (const auto& track : clip_->tracks) {
    SceneObject* o = target_of(track);
    if (!o) continue;  // a keyed object that was destroyed
    const AnimKey k = sample(track, time, is_flag_property(track.property));
    switch (track.property) {
      case AnimProperty::Position: o->set_local_position(k.value); break;
      case AnimProperty::Rotation: {
        const Vec3 e = o->local_euler();
        o->set_local_euler({e.x, e.y, k.value.x});
        break;
      }
      case AnimProperty::Scale: o->set_local_scale(k.value); break;
      case AnimProperty::Alpha:
        if (auto* s = o->get<SpriteRenderer>()) s->color.a = k.value.x;
        break;
      case AnimProperty::Active:
        if (o->is_active_self() != k.flag) o->set_active(k.flag);
        break;
      case AnimProperty::SpriteEnabled:
        if (auto* s = o->get<SpriteRenderer>(); s && s->is_enabled() != k.flag) s->set_enabled(k.flag);
        break;
      case AnimProperty::CameraSize:
        if (auto* c = o->get<Camera>()) c->size = k.value.x;
        break;
    }
  }
}

}  // namespace engine
