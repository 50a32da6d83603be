#pragma once
// The seam between the engine and a platform: what a back end does with each
// frame the engine ends. The engine builds one frame list a frame
// (platform/render/frame_list.h) and keeps the sources that play
// (platform/audio); a back end presents the one and plays the other, opens
// the addresses the game asks for and runs its background jobs. Each back
// end is one file of these functions: SDL's (platform/sdl/sdl_backend.h,
// with the desktop's and the page's own pieces in platform_pieces.h) and the
// headless one the headless runs and the tests use (headless_backend.h).
// Every rule of what is drawn and how loud it plays stays in the engine.

#include <memory>
#include <string>

#include "platform/compat/jobs.h"

namespace engine {

class Engine;
class FrameList;
class Log;
class SystemService;

class Backend {
 public:
  virtual ~Backend() = default;

  // Draws the frame list the frame ended with and shows it. False when the
  // picture is held back (a new scene still waiting for its sprites).
  virtual bool present(Engine& engine, FrameList& frame) = 0;
  // Brings the device's sound channels in line with the engine's sources,
  // once a frame: what began plays on a channel of its own, what stopped
  // stops, and every channel gets its volume (platform/audio/sound_levels.h).
  virtual void play_sounds(Engine& engine) = 0;
  // Holds every channel where it is (the game is hidden) or lets them go on.
  virtual void pause_sounds(bool paused) = 0;
  // The device's system service, added to the engine before its own: it
  // keeps the screen awake and opens the addresses the game asks for.
  virtual std::unique_ptr<SystemService> system_service(Log& log) = 0;
  // What runs background jobs off the frame: threads, or between frames.
  virtual std::unique_ptr<JobRunner> job_runner() = 0;
  // The font words are drawn with; empty where nothing is drawn.
  virtual std::string font_file() = 0;
};

// One frame of a run without a window: the engine's frame of exactly 1/60 s,
// then its sounds and its picture through the back end. True when presented.
bool run_frame(Engine& engine, Backend& backend);

}  // namespace engine
