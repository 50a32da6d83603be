#pragma once
// Plays one sound clip, once or looping. A clip that does not loop ends after
// its length (from the WAV header of assets/sounds/<clip>.wav, 1 s when there
// is no such file). Hiding its object or disabling it stops the sound; it
// plays again only when asked.

#include <cstdint>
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
  // A voice line that gives way: another voice starting stops it rather than being dropped (a
  // passenger's hello to a tap never costs the scene its own line).
  bool yields = false;

  // Starts the clip from its beginning, also when it is playing already.
  void play();
  void stop();
  bool is_playing() const { return playing_; }
  // Playing and heard: false for a voice line dropped because another voice
  // was speaking when it started (see AudioSystem::claim_voice).
  bool is_heard() const { return playing_ && heard_; }
  // Counts the plays, so that a backend sees a restart of a playing clip.
  std::uint64_t play_count() const { return play_count_; }
  // Seconds since the clip started, and its length.
  double played_for() const;
  double length() const { return length_; }

  void on_created() override;
  void on_disabled() override { stop(); }

 private:
  friend class AudioSystem;
  bool playing_ = false;
  bool heard_ = true;
  double started_at_ = 0.0;
  double length_ = 1.0;
  std::uint64_t play_count_ = 0;
};

}  // namespace engine
