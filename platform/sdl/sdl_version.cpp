/*
 * Formats the version of the SDL library actually loaded at run time, not the headers'.
 */
#include "platform/sdl/sdl_version.h"

#include <SDL.h>

namespace engine::sdl {

std::string library_versions() {
  SDL_version v;
  SDL_GetVersion(&v);
  return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace engine::sdl
