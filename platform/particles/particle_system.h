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
  void add(ParticleEmitter& emitter);
  // The live emitters, for a backend to draw.
  std::vector<ParticleEmitter*> emitters() const;
  void animate_phase(Engine& engine, double dt) override;

 private:
  std::vector<std::weak_ptr<Component>> emitters_;
};

}  // namespace engine
