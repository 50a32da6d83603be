#include "platform/particles/particle_emitter.h"

namespace engine {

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
  t.field("sorting_layer", &ParticleEmitter::sorting_layer);
}

void ParticleEmitter::play() {
  if (!is_live()) return;
  playing_ = true;
  played_for_ = 0.0f;
}

void ParticleEmitter::stop() { playing_ = false; }

}  // namespace engine
