#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <tweeny/tweeny.h>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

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

float ease_value(Ease ease, float t) {
  // The exponential curves miss their ends by 2^-10; a tween must land exactly.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (ease == Ease::Linear) return t;  // the idle pulses': tweeny's (1 - 0) * t + 0, without the switch
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::EaseInSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::EaseInElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::EaseOutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::EaseOutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
  }
  return t;  // a value outside the enumeration eases linearly
}

namespace {

enum class Kind : std::uint8_t { Move, Scale, Shake };

// Swings of a shake per second of its duration.
constexpr float kShakeSwingsPerSecond = 10.0f;
constexpr int kMinShakeSwings = 4;

// Exact at both ends, so a finished pass lands on its value.
float lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }

bool finite_positive(double v) { return std::isfinite(v) && v > 0.0; }

// How many tweens ahead the frame's loop asks for an object's cache line: about
// a memory access's wait over one tween's work.
constexpr std::size_t kAheadOf = 16;

// A tween's state, as bits, so that the frame's loop passes over the tweens
// that do not step (done, paused, new this frame) with one test.
enum TweenBits : std::uint8_t {
  kDone = 1,
  kPaused = 2,
  kWaiting = 4,  // started during the frame it was made in: steps from the next
  // Started, past its delay and with a duration: a frame inside the pass is
  // only a step along it.
  kGliding = 8,
  kBackward = 16,
  kLinearScale = 32,  // a scale on the linear curve (the idle pulses), applied inline
};

}  // namespace

// What a frame reads of a running tween, in one cache line: the handle to its
// object (no reference count) and the object it stood for, its place in the
// pass, and the two ends.
struct TweenSystem::Tween {
  ObjectHandle object;
  // Read only while the handle's slot still holds this very object, so that
  // the object's fields load without waiting for the slot's.
  SceneObject* target = nullptr;
  double elapsed = 0.0;  // within the current pass
  double duration = 0.0;
  Vec3 from, to;
  std::uint8_t bits = kWaiting;
  Kind kind = Kind::Move;

  bool has(unsigned b) const { return (bits & b) != 0; }
  void set(unsigned b, bool on) { bits = static_cast<std::uint8_t>(on ? bits | b : bits & ~b); }
};

// The rest of a tween, read when it starts, turns or ends.
struct TweenSystem::Plan {
  TweenId id = 0;
  std::int64_t born = 0;  // the frame it was made in
  TweenSettings settings;
  Space space = Space::Local;
  Axes axes;
  bool started = false;
  bool from_set = false;  // scale-from: `from` is given, not read at start
  double delay_left = 0.0;
  float amount = 0.0f;        // shake: degrees
  std::vector<float> swings;  // shake: offsets in degrees at even steps of the pass
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

std::size_t TweenSystem::add(SceneObject& object, const TweenSettings& s) {
  engine_ = &object.engine();
  Tween t;
  t.object = object.handle();
  t.target = &object;
  const char* at = reinterpret_cast<const char*>(&object);
  pulse_first_ = static_cast<const char*>(object.pulse_fields_first()) - at;
  pulse_last_ = static_cast<const char*>(object.pulse_fields_last()) - at;
  Plan p;
  p.id = next_id_++;
  p.born = object.engine().clock().frame();
  p.settings = s;
  p.delay_left = std::isfinite(s.delay) && s.delay > 0.0f ? s.delay : 0.0;
  tweens_.push_back(t);
  plans_.push_back(std::move(p));
  return tweens_.size() - 1;
}

TweenId TweenSystem::move_to(SceneObject& object, const Vec3& target, Axes axes, Space space, const TweenSettings& s) {
  const std::size_t i = add(object, s);
  tweens_[i].kind = Kind::Move;
  tweens_[i].to = target;
  plans_[i].axes = axes;
  plans_[i].space = space;
  return plans_[i].id;
}

TweenId TweenSystem::scale_to(SceneObject& object, const Vec2& target, const TweenSettings& s) {
  const std::size_t i = add(object, s);
  tweens_[i].kind = Kind::Scale;
  tweens_[i].set(kLinearScale, s.ease == Ease::Linear);
  tweens_[i].to = {target.x, target.y, 0.0f};
  return plans_[i].id;
}

TweenId TweenSystem::scale_from(SceneObject& object, const Vec2& from, const TweenSettings& s) {
  const Vec3 had = object.local_scale();
  object.set_local_scale({from.x, from.y, had.z});
  const std::size_t i = add(object, s);
  Tween& t = tweens_[i];
  t.kind = Kind::Scale;
  t.set(kLinearScale, s.ease == Ease::Linear);
  t.from = {from.x, from.y, 0.0f};
  t.to = {had.x, had.y, 0.0f};
  plans_[i].from_set = true;
  return plans_[i].id;
}

TweenId TweenSystem::shake_rotation(SceneObject& object, float degrees, const TweenSettings& s) {
  const std::size_t i = add(object, s);
  tweens_[i].kind = Kind::Shake;
  plans_[i].amount = std::isfinite(degrees) ? degrees : 0.0f;
  return plans_[i].id;
}

void TweenSystem::pause_all(const SceneObject& object) {
  for (auto& t : tweens_) {
    if (t.object == object.handle() && !t.has(kDone)) t.set(kPaused, true);
  }
}

void TweenSystem::resume_all(const SceneObject& object) {
  for (auto& t : tweens_) {
    if (t.object == object.handle()) t.set(kPaused, false);
  }
}

SceneObject* TweenSystem::live_object(const Tween& t) const {
  SceneObject* o = engine_ ? engine_->resolve(t.object) : nullptr;
  return o && !o->is_gone() ? o : nullptr;
}

bool TweenSystem::is_tweening(const SceneObject& object) const {
  return !object.is_gone() && std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
    return t.object == object.handle() && !t.has(kDone) && live_object(t);
  });
}

std::size_t TweenSystem::find(TweenId id) const {
  // Ids grow with each tween and the list keeps their order.
  const auto it = std::lower_bound(plans_.begin(), plans_.end(), id, [](const Plan& p, TweenId v) { return p.id < v; });
  return it != plans_.end() && it->id == id ? static_cast<std::size_t>(it - plans_.begin()) : plans_.size();
}

bool TweenSystem::is_running(TweenId id) const {
  const std::size_t i = find(id);
  return i < tweens_.size() && !tweens_[i].has(kDone) && live_object(tweens_[i]);
}

void TweenSystem::stop(TweenId id) {
  const std::size_t i = find(id);
  if (i < tweens_.size()) {
    tweens_[i].set(kDone, true);
    any_done_ = true;
  }
}

std::size_t TweenSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.has(kDone) && live_object(t); }));
}

void TweenSystem::start(Tween& t, Plan& plan, SceneObject& o) {
  plan.started = true;
  double distance = 0.0;
  switch (t.kind) {
    case Kind::Move: {
      t.from = plan.space == Space::World ? o.world_position() : o.local_position();
      const Axes& axes = plan.axes;
      const double dx = axes.x ? t.to.x - t.from.x : 0.0, dy = axes.y ? t.to.y - t.from.y : 0.0,
                   dz = axes.z ? t.to.z - t.from.z : 0.0;
      distance = std::sqrt(dx * dx + dy * dy + dz * dz);
      break;
    }
    case Kind::Scale: {
      if (!plan.from_set) t.from = {o.local_scale().x, o.local_scale().y, 0.0f};
      const double dx = t.to.x - t.from.x, dy = t.to.y - t.from.y;
      distance = std::sqrt(dx * dx + dy * dy);
      break;
    }
    case Kind::Shake: t.from = o.local_euler(); distance = std::fabs(plan.amount); break;
  }
  const double given = plan.settings.duration;
  if (plan.settings.by_speed) {
    t.duration = finite_positive(given) ? distance / given : 0.0;
  } else {
    t.duration = finite_positive(given) ? given : 0.0;
  }
  if (t.kind == Kind::Shake && t.duration > 0.0) {
    // Offsets at even steps, alternating in sign, shrinking to 0 at the end;
    // the pass starts and ends on the start angle.
    const int n = std::max(kMinShakeSwings, static_cast<int>(std::lround(t.duration * kShakeSwingsPerSecond)));
    Random& random = engine_->random();
    plan.swings.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (int i = 1; i < n; ++i) {
      const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n);
      const float sign = (i % 2) ? 1.0f : -1.0f;
      plan.swings[static_cast<std::size_t>(i)] = plan.amount * decay * sign * random.range(0.5f, 1.0f);
    }
  }
}

void TweenSystem::apply(const Tween& t, const Plan& plan, SceneObject& o, float progress) {
  const float e = ease_value(plan.settings.ease, progress);
  switch (t.kind) {
    case Kind::Move: {
      const bool world = plan.space == Space::World;
      Vec3 p = world ? o.world_position() : o.local_position();
      if (plan.axes.x) p.x = lerp(t.from.x, t.to.x, e);
      if (plan.axes.y) p.y = lerp(t.from.y, t.to.y, e);
      if (plan.axes.z) p.z = lerp(t.from.z, t.to.z, e);
      if (world) {
        o.set_world_position(p);
      } else {
        o.set_local_position(p);
      }
      break;
    }
    case Kind::Scale:
      o.set_local_scale({lerp(t.from.x, t.to.x, e), lerp(t.from.y, t.to.y, e), o.local_scale().z});
      break;
    case Kind::Shake: {
      const std::vector<float>& swings = plan.swings;
      float offset = 0.0f;
      if (!calm_ && swings.size() > 1 && e > 0.0f && e < 1.0f) {
        const float at = e * static_cast<float>(swings.size() - 1);
        const auto i = std::min(static_cast<std::size_t>(at), swings.size() - 2);
        offset = lerp(swings[i], swings[i + 1], at - static_cast<float>(i));
      }
      const Vec3 angles = o.local_euler();
      o.set_local_euler({angles.x, angles.y, t.from.z + offset});
      break;
    }
  }
}

void TweenSystem::step(Tween& t, Plan& plan, SceneObject& o, double dt) {
  if (plan.delay_left > 0.0) {
    const double used = std::min(dt, plan.delay_left);
    plan.delay_left -= used;
    dt -= used;
    if (plan.delay_left > Clock::kEpsilon) return;
    plan.delay_left = 0.0;
  }
  if (!plan.started) start(t, plan, o);
  if (t.duration <= 0.0) {
    // Nothing to spread over time (no duration, or no distance at that speed).
    apply(t, plan, o, t.has(kBackward) ? 0.0f : 1.0f);
    t.set(kDone, true);
    any_done_ = true;
    return;
  }
  t.set(kGliding, true);
  while (true) {
    const double left = t.duration - t.elapsed;
    if (dt + Clock::kEpsilon < left) {
      t.elapsed += dt;
      const float p = static_cast<float>(t.elapsed / t.duration);
      apply(t, plan, o, t.has(kBackward) ? 1.0f - p : p);
      return;
    }
    dt = std::max(0.0, dt - left);
    apply(t, plan, o, t.has(kBackward) ? 0.0f : 1.0f);
    t.elapsed = 0.0;
    switch (plan.settings.loop) {
      case LoopMode::Loop: break;
      case LoopMode::PingPong: t.set(kBackward, !t.has(kBackward)); break;
      default:
        t.set(kDone, true);
        any_done_ = true;
        return;
    }
    if (dt <= 0.0) return;
  }
}

void TweenSystem::animate_phase(Engine& engine, double dt) {
  const std::int64_t frame = engine.clock().frame();
  const double reach = dt + Clock::kEpsilon;
  const std::size_t n = tweens_.size();
  // Nothing in the loop adds tweens or objects; the lists are read again
  // after every call out of it all the same.
  Tween* list = tweens_.data();
  Engine::ObjectSlots slots = engine.object_slots();
  // The engine's transform versions, counted here while the plain pulses
  // write their scales and handed back around everything else.
  std::uint64_t& versions = *engine.transform_versions();
  std::uint64_t next = versions;
  for (std::size_t i = 0; i < n; ++i) {
    // Thousands of objects made one by one lie apart in memory: ask early
    // for the cache lines a later tween writes. Only the pointer's value is
    // used, and a prefetch of memory no longer the object's does no harm.
    if (i + kAheadOf < n) {
      const char* ahead = reinterpret_cast<const char*>(list[i + kAheadOf].target);
      __builtin_prefetch(ahead + pulse_first_, 1);
      __builtin_prefetch(ahead + pulse_last_, 1);
    }
    Tween& t = list[i];
    if (t.has(kDone | kPaused | kWaiting)) {
      if (t.has(kDone | kPaused) || plans_[i].born >= frame) continue;
      t.set(kWaiting, false);
    }
    SceneObject* o = t.target;
    if (!slots.holds(t.object, o)) {
      t.set(kDone, true);
      any_done_ = true;
      continue;
    }
    if (!o->is_active_in_hierarchy()) {
      if (o->is_gone()) {
        t.set(kDone, true);
        any_done_ = true;
      }
      continue;  // a hidden object's tweens wait where they are
    }
    // Most frames of a running tween stay inside its pass: step() without
    // the delay, the start and the pass's end.
    if (t.has(kGliding) && reach < t.duration - t.elapsed) {
      t.elapsed += dt;
      const float p = static_cast<float>(t.elapsed / t.duration);
      const float e = t.has(kBackward) ? 1.0f - p : p;
      if (t.has(kLinearScale)) {
        // apply() on the linear curve: inside the pass e is in [0, 1] (never
        // -0), where ease_value's clamp changes nothing.
        if (o->set_local_scale_xy({lerp(t.from.x, t.to.x, e), lerp(t.from.y, t.to.y, e)}, next)) {
          slots = engine.object_slots();
          list = tweens_.data();
        }
        continue;
      }
      versions = next;
      apply(t, plans_[i], *o, e);
    } else {
      versions = next;
      step(t, plans_[i], *o, dt);
    }
    next = versions;
    slots = engine.object_slots();
    list = tweens_.data();
  }
  versions = next;
  if (any_done_) {
    any_done_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
      if (tweens_[i].has(kDone)) continue;
      if (kept != i) {
        tweens_[kept] = tweens_[i];
        plans_[kept] = std::move(plans_[i]);
      }
      ++kept;
    }
    tweens_.resize(kept);
    plans_.resize(kept);
  }
}

TweenSystem& tweens(Engine& engine) {
  TweenSystem* t = engine.service<TweenSystem>();
  if (!t) throw StepFailure("the engine has no tween system");
  return *t;
}

}  // namespace engine
