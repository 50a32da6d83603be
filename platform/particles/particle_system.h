#pragma once
// Simulates every live particle emitter once per frame in the animate phase,
// drawing from the engine's random source so seeded runs repeat exactly.

#include <memory>
#include <vector>

#include "platform/object/service.h"

namespace engine {

class Component;
class Engine;
class ParticleEmitter;

class ParticleSystem : public Service {
 public:
  // Calm motion (a grown-ups' switch): emitters keep one particle in
  // kCalmKeepOneIn, at kCalmSpeed of their speed. They draw from the random
  // source as they would without it, so a seeded run plays on the same.
  static constexpr int kCalmKeepOneIn = 2;
  static constexpr float kCalmSpeed = 0.5f;
  void set_calm(bool calm) { calm_ = calm; }
  bool is_calm() const { return calm_; }

  void add(ParticleEmitter& emitter);
  // The live emitters, for a backend to draw.
  std::vector<ParticleEmitter*> emitters() const;
  void animate_phase(Engine& engine, double dt) override;

 private:
  std::vector<std::weak_ptr<Component>> emitters_;
  bool calm_ = false;
};

}  // namespace engine
