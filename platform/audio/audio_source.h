#pragma once
// Plays one sound clip, once or looping. Hiding its object or disabling it
// stops the sound; it plays again only when asked.

#include <string>

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void describe(TypeBuilder<AudioSource>& t);

  std::string clip;  // asset name, e.g. "sfx/scrub" for assets/sounds/sfx/scrub.wav
  bool loop = false;
  float volume = 1.0f;

  void play();
  void stop();
  bool is_playing() const { return playing_; }

  void on_disabled() override { stop(); }

 private:
  bool playing_ = false;
};


}  // namespace engine
