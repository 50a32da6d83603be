#pragma once
// Emits particles while playing: `burst` at once when played, then `rate` per
// second for `duration` seconds (again and again when it loops), each living
// `lifetime` seconds and leaving the emitter at `speed` in a random direction
// within `spread` degrees around `angle`, from a random point of `area` (a
// box round the emitter; none: its centre). The particle service simulates them
// so that any backend can draw them. Hiding the object (or disabling the
// emitter) stops it and clears its particles; it plays again only when asked.

#include <cstdint>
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

  // More than this many at once would only be bad scene data.
  static constexpr std::size_t kMaxParticles = 2000;

  float rate = 20.0f;
  float burst = 0.0f;  // particles emitted at once on play
  float lifetime = 1.0f;
  float speed = 2.0f;
  float size = 0.3f;
  Color color;
  std::string sprite;  // empty: a round dot
  float duration = 1.0f;
  bool loop = false;
  float angle = 90.0f;    // degrees, 90 is up
  float spread = 360.0f;  // degrees around `angle`
  Vec2 area;              // width and height of the box particles start in, world units
  std::string sorting_layer = "layer1";

  void play();
  void stop();
  bool is_playing() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void on_created() override;
  void on_disabled() override;

 protected:
  friend class ParticleSystem;
  void emit(int n);
  void simulate(float dt);
  bool playing_ = false;
  double played_for_ = 0.0;  // within the current pass of the duration
  double emitted_ = 0.0;     // by the rate in this pass
  std::uint64_t emitted_count_ = 0;  // every particle drawn, for calm motion's share
  std::vector<Particle> particles_;
};

}  // namespace engine
