#include "platform/audio/audio_system.h"

#include "platform/object/engine.h"

namespace engine {

AudioSystem& audio(Engine& engine) {
  AudioSystem* a = engine.service<AudioSystem>();
  if (!a) throw StepFailure("the engine has no audio system");
  return *a;
}

}  // namespace engine
