#pragma once
// Plays the scene's audio sources through SDL2_mixer: each playing source has
// a channel, looping sources loop, stopped, disabled or destroyed sources are
// silenced, and the master volume scales every channel. Without an audio
// device the game runs silent and says so once.
//
// Closing SDL's audio waits for its device-watching thread (up to 0.1 s with
// ALSA): after a failed open that is done on a thread of its own, so the
// game's first frame does not wait for it.

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Engine;
class Entity;
class AudioSource;
}  // namespace engine

namespace engine::sdl {

class SdlAudio {
 public:
  // `sounds_dir` holds <clip>.wav or <clip>.ogg.
  SdlAudio(Engine& engine, std::filesystem::path sounds_dir);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool has_device() const { return open_; }
  // Brings the channels in line with the sources; once per frame.
  void update(Engine& engine);
  // Channels that play a source's clip now.
  std::size_t playing_channels() const;

 private:
  struct Track {
    std::weak_ptr<const Entity> life;
    int channel = -1;
    bool finished = false;  // a one-shot clip that ran out while still marked playing
    std::uint64_t plays = 0;  // the source's play count when its channel started
  };
  struct Chunk;
  Chunk* chunk(const std::string& clip, const std::string& object);
  void halt(Track& t, const AudioSource* owner);

  Engine& engine_;
  std::filesystem::path dir_;
  bool open_ = false;
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;
  std::set<std::string> missing_;
  std::map<const AudioSource*, Track> tracks_;
  std::vector<const AudioSource*> channel_owner_;
  std::thread closing_;  // SDL's audio closing after a failed open
};

}  // namespace engine::sdl
