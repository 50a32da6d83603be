#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("volume", &AudioSource::volume);
  t.field("yields", &AudioSource::yields);
  t.action("play", &AudioSource::play);
  t.action("stop", &AudioSource::stop);
}

void AudioSource::on_created() {
  if (auto* system = engine().service<AudioSystem>()) system->add(*this);
}

void AudioSource::play() {
  if (!is_live()) return;
  heard_ = true;
  if (auto* system = engine().service<AudioSystem>()) {
    length_ = system->clip_length(clip, *this);
    heard_ = system->claim_voice(*this);
  }
  // Every clip that is heard says so as it starts: a journey's log then shows
  // which lines spoke when (a dropped voice line is not heard and not logged).
  if (heard_ && !clip.empty()) engine().log().message("[audio] play: " + clip);
  playing_ = true;
  started_at_ = engine().clock().time();
  ++play_count_;
}

void AudioSource::stop() { playing_ = false; }

double AudioSource::played_for() const { return playing_ ? engine().clock().time() - started_at_ : 0.0; }

}  // namespace engine
