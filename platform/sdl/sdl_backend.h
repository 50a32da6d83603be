#pragma once
// The SDL back end (platform/backend.h), on the desktop and in the page: the
// window's painter draws the frame list and the renderer presents it, the
// mixer plays the sources; what differs between the two platforms (threads
// for jobs, opening addresses, finding the font) is each one's own file of
// functions (platform_pieces.h). The game's window makes it (game_window.h).

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/platform_pieces.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

class ScenePainter;
class SdlAudio;

class SdlBackend final : public Backend {
 public:
  SdlBackend(SDL_Window& window, SDL_Renderer& renderer, ScenePainter& painter, SdlAudio& audio)
      : window_(window), renderer_(renderer), painter_(painter), audio_(audio) {}

  // The window appears with the first picture presented.
  bool present(Engine& engine, FrameList& frame) override;
  void play_sounds(Engine& engine) override;
  void pause_sounds(bool paused) override;
  std::unique_ptr<SystemService> system_service(Log& log) override { return platform_system_service(log); }
  std::unique_ptr<JobRunner> job_runner() override { return platform_job_runner(); }
  std::string font_file() override { return default_font_file(); }

 private:
  SDL_Window& window_;
  SDL_Renderer& renderer_;
  ScenePainter& painter_;
  SdlAudio& audio_;
  bool shown_ = false;
};

}  // namespace engine::sdl
