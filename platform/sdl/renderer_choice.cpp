#include "platform/sdl/renderer_choice.h"

#include <cstdlib>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char*(SDLCALL*)(unsigned);

// The GL renderer string of the context an OpenGL renderer made current.
std::string gl_renderer_name(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  if (!SDL_GL_GetCurrentContext()) return {};
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool is_software_gl(std::string_view gl_renderer) {
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (gl_renderer.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

RendererChoice choose_renderer(SDL_Window& window) {
  RendererChoice c;
  c.renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (c.renderer) {
    const std::string gl = gl_renderer_name(*c.renderer);
    if (std::getenv("SDL_RENDER_DRIVER") != nullptr || !is_software_gl(gl)) {
      c.vsync = true;
      return c;
    }
    c.renderer.reset();
    c.note = "OpenGL draws in software here (" + gl + "): drawing with SDL's software renderer.";
  } else {
    c.note = std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software.";
  }
  c.renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  return c;
}

}  // namespace engine::sdl
