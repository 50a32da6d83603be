/*
 * Passes a keep-awake request to the base service, then sets SDL's screen saver to match.
 */
#include "platform/sdl/device_system_service.h"

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

void SdlSystemService::keep_screen_awake(bool on) {
  SystemService::keep_screen_awake(on);
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace engine::sdl
