#pragma once
// The scenery answers a finger: a press on the scene's painted backdrop (the
// houses, the sky, the hills, the stage), where nothing of its own takes the
// press, bursts a few sparkles at the finger with a soft sound. Its object is
// a box over the whole picture, listed right after the backdrop so that
// everything else lies in front of it for a press. It moves no counter.

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/type_builder.h"
#include "platform/particles/particle_emitter.h"

class SceneryTap : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<SceneryTap>& t);

  engine::Ref<engine::ParticleEmitter> sparkle;  // moved to the finger and burst there

  void on_pointer_pressed() override;
  bool is_backdrop() const override { return true; }
};
