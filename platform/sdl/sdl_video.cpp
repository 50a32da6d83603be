#include "platform/sdl/sdl_video.h"

#include <cstdlib>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

SdlVideo::SdlVideo(Kind kind) {
  if (kind == Kind::Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The driver's own framebuffer; the default would first try a GL one.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  } else {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  }
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) {
    error_ = SDL_GetError();
    return;
  }
  IMG_Init(IMG_INIT_PNG);
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view d = driver ? driver : "";
  // With no display SDL falls back to drivers that show nothing.
  const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
  display_ = kind == Kind::Display && (asked || (d != "offscreen" && d != "dummy" && !d.empty()));
  if (kind == Kind::Display && !display_) error_ = "no display was found (SDL chose the '" + std::string(d) + "' driver)";
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::sdl
