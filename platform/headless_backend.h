#pragma once
// The back end of runs without a window (`taxi --headless`, the tests): it
// draws nothing and plays nothing, and records what a device would have been
// handed. Each frame presented is counted with its frame list's size; each
// sound started is recorded with its channel and volume, and every channel's
// volume is kept, the scene's music on channel 0 ducked under a voice as the
// window's mixer does; the addresses opened are the system service's. Its
// record is kept short: a run of hours keeps the last plays only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_levels.h"
#include "platform/backend.h"

namespace engine {

class AudioSource;
class Entity;

class HeadlessBackend final : public Backend {
 public:
  struct Presented {
    std::uint64_t frames = 0;  // frames presented so far
    std::string scene;         // the last one's scene
    std::size_t items = 0;     // what it listed to draw
    std::size_t hit_entries = 0;  // and what takes a press
  };
  struct Played {
    std::string clip;
    int channel = 0;
    float volume = 0.0f;  // when it started
    bool loop = false;
  };
  // Channel 0 is the scene's music; sources play from channel 1 on.
  static constexpr int kMusicChannel = 0;
  static constexpr std::size_t kKeptPlays = 256;

  bool present(Engine& engine, FrameList& frame) override;
  void play_sounds(Engine& engine) override;
  void pause_sounds(bool paused) override { paused_ = paused; }
  std::unique_ptr<SystemService> system_service(Log& log) override;
  std::unique_ptr<JobRunner> job_runner() override { return std::make_unique<FrameJobs>(); }
  std::string font_file() override { return {}; }

  const Presented& presented() const { return presented_; }
  const std::deque<Played>& played() const { return played_; }
  // The volume a channel plays at now; 0 for a silent or free one.
  float channel_volume(int channel) const;
  // The addresses the system service it made accepted to open.
  std::vector<std::string> opened() const;

 private:
  struct Track {
    std::weak_ptr<const Entity> life;
    std::uint64_t plays = 0;
    int channel = -1;
  };
  int free_channel() const;

  Presented presented_;
  std::deque<Played> played_;
  std::map<const AudioSource*, Track> tracks_;
  std::map<int, float> volumes_;  // by channel, of what plays
  std::string music_;
  MusicDuck duck_;
  bool paused_ = false;
  SystemService* system_ = nullptr;  // the engine owns it
};

}  // namespace engine
