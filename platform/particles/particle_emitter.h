#pragma once
// Emits particles while playing: `rate` per second, each living `lifetime`
// seconds, moving at `speed` in a random direction of the spread. The
// particles are simulated here so that any backend can draw them. Hiding the
// object stops the emitter.

#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleEmitter : public Component {
 public:
  static void describe(TypeBuilder<ParticleEmitter>& t);

  float rate = 20.0f;
  float burst = 0.0f;  // particles emitted at once on play
  float lifetime = 1.0f;
  float speed = 2.0f;
  float size = 0.3f;
  Color color;
  std::string sprite;  // empty: a round dot
  float duration = 1.0f;
  bool loop = false;
  std::string sorting_layer = "layer1";

  void play();
  void stop();
  bool is_playing() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void on_disabled() override { stop(); }

 protected:
  friend class ParticleSystem;
  bool playing_ = false;
  float played_for_ = 0.0f;
  float emit_debt_ = 0.0f;
  std::vector<Particle> particles_;
};

}  // namespace engine
