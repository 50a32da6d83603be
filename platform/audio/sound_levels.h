#pragma once
// How loud each thing a back end plays is, decided here for every back end:
// a source at its own volume times its kind's level (AudioSystem::level);
// the scene's music at its own level, quieter under a voice (MusicDuck),
// fading in and out; and one scale for all channels so that the sum of
// their clips' peaks stays under full scale.

#include <algorithm>

namespace engine {

// Highest level the summed peaks of all channels may reach (full scale 1).
inline constexpr float kMixCeiling = 0.94f;
// Music's level against the effects and voices, and under a voice.
inline constexpr float kMusicLevel = 0.55f;
inline constexpr float kMusicUnderVoice = 0.3f;
// Seconds a music takes to come in and to go.
inline constexpr double kMusicFadeIn = 1.2;
inline constexpr double kMusicFadeOut = 1.0;

// `from` moved towards `to` by dt's share of the `seconds` a whole change takes.
inline float approach(float from, float to, double dt, double seconds) {
  const float step = static_cast<float>(seconds > 0.0 ? dt / seconds : 1.0);
  return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

// A source's level: its own volume (clamped to 0..1) times its kind's.
inline float source_level(float volume, float kind_level) { return std::clamp(volume, 0.0f, 1.0f) * kind_level; }

// The factor every channel's volume gets so that the summed peaks cannot clip.
inline float mix_scale(float summed_peaks) { return summed_peaks > kMixCeiling ? kMixCeiling / summed_peaks : 1.0f; }

// The music goes under a voice quickly and comes back up slowly after it.
class MusicDuck {
 public:
  // Seconds to go under a voice, and back up.
  static constexpr double kDown = 0.15;
  static constexpr double kUp = 0.6;

  // One frame of `dt` seconds, with or without a voice heard in it.
  void follow(bool voice_heard, double dt) {
    duck_ = approach(duck_, voice_heard ? kMusicUnderVoice : 1.0f, dt, voice_heard ? kDown : kUp);
  }
  // 1 with no voice, down to kMusicUnderVoice under one.
  float factor() const { return duck_; }
  // A music's level: its kind's level, the music's own, the duck and its fade (0..1).
  float music_level(float kind_level, float fade) const { return kind_level * kMusicLevel * duck_ * fade; }

 private:
  float duck_ = 1.0f;
};

}  // namespace engine
