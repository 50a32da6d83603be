#pragma once
// The master volume of everything the game plays, 0 (silent) to 1 (full).
// It starts at 1 in every run. A device backend reads the sources and this
// volume each frame.

#include "platform/object/service.h"

namespace engine {

class Engine;

class AudioSystem : public Service {
 public:
  float master_volume() const { return master_volume_; }
  void set_master_volume(float v) { master_volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

 private:
  float master_volume_ = 1.0f;
};

// The engine's audio system; every engine built by add_engine_services has one.
AudioSystem& audio(Engine& engine);

}  // namespace engine
