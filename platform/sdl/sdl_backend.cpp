#include "platform/sdl/sdl_backend.h"

#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/system/system_service.h"

namespace engine::sdl {

bool SdlBackend::present(Engine& engine, FrameList&) {
  // The painter draws the engine's frame list, the one handed here.
  if (!painter_.draw(engine)) return false;
  if (!shown_) {
    SDL_ShowWindow(&window_);
    shown_ = true;
  }
  SDL_RenderPresent(&renderer_);
  return true;
}

void SdlBackend::play_sounds(Engine& engine) { audio_.update(engine); }

void SdlBackend::pause_sounds(bool paused) { audio_.set_paused(paused); }

}  // namespace engine::sdl
