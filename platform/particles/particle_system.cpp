/*
 * Holds emitters by weak reference, so being listed here keeps none of them alive. Each frame
 * simulates the live ones, then drops the entries that have expired or gone.
 */
#include "platform/particles/particle_system.h"

#include "platform/object/engine.h"
#include "platform/particles/particle_emitter.h"

namespace engine {

// Does not look for duplicates: an emitter added twice would be simulated twice a frame.
void ParticleSystem::add(ParticleEmitter& emitter) {
  emitters_.push_back(std::static_pointer_cast<Component>(emitter.shared_from_this()));
}

std::vector<ParticleEmitter*> ParticleSystem::emitters() const {
  std::vector<ParticleEmitter*> out;
  for (const auto& w : emitters_) {
    const auto c = w.lock();
    if (c && c->is_live() && !c->is_gone()) out.push_back(static_cast<ParticleEmitter*>(c.get()));
  }
  return out;
}

void ParticleSystem::animate_phase(Engine&, double dt) {
  for (const auto& w : emitters_) {
    const auto c = w.lock();
    if (!c || !c->is_live() || c->is_gone()) continue;
    static_cast<ParticleEmitter&>(*c).simulate(static_cast<float>(dt));
  }
  // An emitter that is merely not live keeps its entry and resumes once live again.
  std::erase_if(emitters_, [](const std::weak_ptr<Component>& w) {
    const auto c = w.lock();
    return !c || c->is_gone();
  });
}

}  // namespace engine
