#pragma once
// Plays the scene's audio sources through SDL2_mixer: each heard source has
// a channel, looping sources loop, stopped, disabled or destroyed sources are
// silenced, and the master volume with the channel volume of each clip's
// kind (music, effects, voice) scales every channel. Without an audio
// device the game runs silent and says so once.
//
// Closing SDL's audio waits for its device-watching thread (up to 0.1 s with
// ALSA): after a failed open that is done on a thread of its own, so the
// game's first frame does not wait for it.
//
// The mix never clips: the channels' volumes are scaled together so that the
// sum of their clips' peaks stays under full scale. The sound manifest's music
// for the current scene loops on a channel of its own, quieter under a voice,
// fading in and out, and goes on unbroken into a next scene with the same music.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/sound_levels.h"

namespace engine {
class Engine;
class Entity;
class AudioSource;
}  // namespace engine

namespace engine::sdl {

class SdlAudio {
 public:
  // How a long music clip decodes: on a thread of its own, or where there are
  // no threads (the browser) a slice of it each frame (see SlicedDecode).
  enum class MusicDecoding { kBackground, kSliced };
  // Audio decoded per frame when sliced: a few milliseconds of work in the
  // browser, so a 48 s music is ready in under a second.
  static constexpr std::chrono::milliseconds kSliceOfAudio{1000};

  // `sounds_dir` holds <clip>.wav or <clip>.ogg. Decodes music the platform's way.
  SdlAudio(Engine& engine, std::filesystem::path sounds_dir);
  SdlAudio(Engine& engine, std::filesystem::path sounds_dir, MusicDecoding decoding);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool has_device() const { return open_; }
  // Brings the channels in line with the sources; once per frame. Does
  // nothing while paused.
  void update(Engine& engine);
  // Holds every channel where it is (the window is hidden) or lets them go on.
  void set_paused(bool paused);
  // Channels that play a source's clip now.
  std::size_t playing_channels() const;
  // The music playing at full (not fading out), or empty; and its channel
  // volume, 0..MIX_MAX_VOLUME.
  std::string music() const;
  int music_volume() const;
  // The factor every channel's volume gets now so that the sum cannot clip.
  float mix_scale() const { return scale_; }

  // The levels' rules are the engine's (platform/audio/sound_levels.h).
  static constexpr float kCeiling = kMixCeiling;
  static constexpr float kMusicLevel = engine::kMusicLevel;
  static constexpr float kMusicUnderVoice = engine::kMusicUnderVoice;

 private:
  struct Track {
    std::weak_ptr<const Entity> life;
    int channel = -1;
    bool finished = false;  // a one-shot clip that ran out while still marked playing
    std::uint64_t plays = 0;  // the source's play count when its channel started
  };
  struct Chunk;
  struct Music {
    std::string clip;
    int channel = -1;
    float fade = 0.0f;     // 0..1, towards 1 while wanted and 0 while leaving
    bool leaving = false;
  };
  struct Pending;
  std::filesystem::path clip_file(const std::string& clip) const;
  void report_missing(const std::string& clip, const std::string& asking);
  Chunk* chunk(const std::string& clip, const std::string& asking);
  // The clip once decoded on a worker thread; null until then. Starts the
  // decode when `start` and it is not running yet.
  Chunk* chunk_in_background(const std::string& clip, const std::string& asking, bool start = true);
  void halt(Track& t, const AudioSource* owner);
  int free_channel() const;
  void follow_music(Engine& engine, double dt);
  bool voice_heard(Engine& engine) const;

  Engine& engine_;
  std::filesystem::path dir_;
  MusicDecoding decoding_;
  bool open_ = false;
  bool paused_ = false;
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;
  std::map<std::string, std::unique_ptr<Pending>> loading_;
  bool music_listed_ = false;
  std::vector<std::string> music_to_decode_;
  std::string scene_;
  std::chrono::steady_clock::time_point scene_since_{};
  std::set<std::string> missing_;
  std::map<const AudioSource*, Track> tracks_;
  std::vector<const AudioSource*> channel_owner_;
  std::future<void> closing_;  // SDL's audio closing after a failed open
  std::vector<Music> music_;  // the one wanted last, and ones fading out
  MusicDuck duck_;
  float scale_ = 1.0f;
  std::chrono::steady_clock::time_point last_update_{};
};

}  // namespace engine::sdl
