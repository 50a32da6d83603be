#include "platform/particles/particle_emitter.h"

#include <cmath>
#include <numbers>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_system.h"

namespace engine {

namespace {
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
  t.field("duration", &ParticleEmitter::duration);
  t.field("loop", &ParticleEmitter::loop);
  t.field("angle", &ParticleEmitter::angle);
  t.field("spread", &ParticleEmitter::spread);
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
  played_for_ = 0.0f;
  emit_debt_ = 0.0f;
  emit(static_cast<int>(std::min(non_negative(burst), static_cast<float>(kMaxParticles))));
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::emit(int n) {
  if (n <= 0) return;
  Random& random = engine().random();
  const Vec3 origin = object().world_position();
  const float life = non_negative(lifetime);
  const float v = std::isfinite(speed) ? speed : 0.0f;
  const float half = (std::isfinite(spread) ? spread : 0.0f) * 0.5f;
  const float base = std::isfinite(angle) ? angle : 0.0f;
  for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
    const float deg = base + random.range(-half, half);
    const float rad = deg * std::numbers::pi_v<float> / 180.0f;
    particles_.push_back({origin, {v * std::cos(rad), v * std::sin(rad), 0.0f}, 0.0f, life});
  }
}

void ParticleEmitter::simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  const float length = non_negative(duration);
  // Emission stops at the end of the duration; a loop carries the rest over.
  float emit_time = dt;
  played_for_ += dt;
  if (played_for_ >= length) {
    if (loop && length > 0.0f) {
      played_for_ = std::fmod(played_for_, length);
    } else {
      emit_time = std::max(0.0f, dt - (played_for_ - length));
      playing_ = false;
    }
  }
  emit_debt_ += non_negative(rate) * emit_time;
  const float whole = std::floor(std::min(emit_debt_, static_cast<float>(kMaxParticles)));
  emit_debt_ -= whole;
  if (emit_debt_ > 1.0f) emit_debt_ = 0.0f;  // more than the cap: drop the excess
  emit(static_cast<int>(whole));
}

}  // namespace engine
