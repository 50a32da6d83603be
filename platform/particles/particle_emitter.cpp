/*
 * Makes, moves and removes an emitter's particles. `play` starts a pass and emits the burst; each
 * `simulate` then ages what is out, drops what has expired and emits what the rate owes. Burst and
 * rate both go through `emit`, which holds the cap, the random draws and calm motion.
 * `played_for_` and `emitted_` describe the same pass, so they are reset together.
 */
#include "platform/particles/particle_emitter.h"

#include <cmath>
#include <numbers>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_system.h"
#include "platform/view/sprite_check.h"

namespace engine {

namespace {
// NaN, infinity and negatives become 0, so the casts to int and the pass loop get usable numbers.
float non_negative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
  t.field("rate", &ParticleEmitter::rate);
  t.field("burst", &ParticleEmitter::burst);
  t.field("lifetime", &ParticleEmitter::lifetime);
  t.field("speed", &ParticleEmitter::speed);
  t.field("size", &ParticleEmitter::size);
  t.field("color", &ParticleEmitter::color);
  t.field("sprite", &ParticleEmitter::sprite);
  require_sprite(t, &ParticleEmitter::sprite, "sprite");
  t.field("duration", &ParticleEmitter::duration);
  t.field("loop", &ParticleEmitter::loop);
  t.field("angle", &ParticleEmitter::angle);
  t.field("spread", &ParticleEmitter::spread);
  t.field("area", &ParticleEmitter::area);
  t.field("sorting_layer", &ParticleEmitter::sorting_layer);
  t.action("play", &ParticleEmitter::play);
  t.action("stop", &ParticleEmitter::stop);
}

void ParticleEmitter::on_created() {
  if (auto* system = engine().service<ParticleSystem>()) system->add(*this);
}

void ParticleEmitter::on_disabled() {
  stop();
  particles_.clear();
}

void ParticleEmitter::play() {
  if (!is_live()) return;
  playing_ = true;
  played_for_ = 0.0;
  emitted_ = 0.0;
  // Capped before the cast, as a huge float does not fit an int. A burst of 2.7 emits 2.
  emit(static_cast<int>(std::min(non_negative(burst), static_cast<float>(kMaxParticles))));
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::emit(int n) {
  if (n <= 0) return;
  Random& random = engine().random();
  const Vec3 origin = object().world_position();
  const float life = non_negative(lifetime);
  const ParticleSystem* system = engine().service<ParticleSystem>();
  const bool calm = system && system->is_calm();
  const float v = (std::isfinite(speed) ? speed : 0.0f) * (calm ? ParticleSystem::kCalmSpeed : 1.0f);
  const float half = (std::isfinite(spread) ? spread : 0.0f) * 0.5f;
  const float base = std::isfinite(angle) ? angle : 0.0f;
  // A point emitter draws only its angles, as it always has: seeded runs of scenes without an area repeat.
  const float half_w = std::isfinite(area.x) ? std::abs(area.x) * 0.5f : 0.0f;
  const float half_h = std::isfinite(area.y) ? std::abs(area.y) * 0.5f : 0.0f;
  const bool spread_out = half_w > 0.0f || half_h > 0.0f;
  // The cap counts living particles: with 1990 out and no calm motion, n = 50 adds only 10.
  for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
    const float deg = base + random.range(-half, half);
    Vec3 start = origin;
    if (spread_out) {
      start.x += random.range(-half_w, half_w);
      start.y += random.range(-half_h, half_h);
    }
    // Skipped only after the draws, so a dropped particle uses up its random numbers too. The
    // count moves in calm motion only and carries over between calls, so emitting one at a time
    // still keeps every second one.
    if (calm && emitted_count_++ % ParticleSystem::kCalmKeepOneIn != 0) continue;
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    particles_.push_back({start, {v * std::cos(rad), v * std::sin(rad), 0.0f}, 0.0f, life});
  }
}

// Ageing comes before emission: expired particles free room under the cap, and new ones start
// unmoved at age 0. It also runs after `stop`, letting particles already out finish.
void ParticleEmitter::simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.position = p.position + p.velocity * dt;
  }
  // Ages are float sums of frame times: allow for their rounding.
  std::erase_if(particles_, [](const Particle& p) { return p.age + 1e-5f >= p.lifetime; });
  if (!playing_) return;
  const double length = non_negative(duration);
  const double per_second = non_negative(rate);
  // How many the rate owes by a time of the pass, counted from the pass start
  // so that rounding never adds up.
  auto emit_until = [&](double t) {
    const double due = std::floor(per_second * t + 1e-6);
    // What exceeds the cap is dropped, not owed later, since `emitted_` moves on to `due`
    // regardless.
    const double n = std::min(due - emitted_, static_cast<double>(kMaxParticles));
    if (n >= 1.0) emit(static_cast<int>(n));
    emitted_ = std::max(emitted_, due);
  };
  played_for_ += dt;
  // One long frame can close several passes: looping with duration 1, rate 20 and dt 2.5 emits 20,
  // 20, then 10 for the half pass left.
  while (played_for_ + 1e-9 >= length) {
    emit_until(length);
    // A zero length must end here even when looping, as subtracting it would never end the loop.
    if (!loop || length <= 0.0) {
      playing_ = false;
      return;
    }
    // The tolerance above can close a pass slightly early, which would leave a negative time.
    played_for_ = std::max(0.0, played_for_ - length);
    emitted_ = 0.0;
  }
  emit_until(played_for_);
}

}  // namespace engine
