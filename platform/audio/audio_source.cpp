#include "platform/audio/audio_source.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("volume", &AudioSource::volume);
}

void AudioSource::play() {
  if (is_live()) playing_ = true;
}

void AudioSource::stop() { playing_ = false; }

}  // namespace engine
