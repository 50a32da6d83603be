#pragma once
// Which renderer the window draws with. An accelerated one with vsync where
// there is a GPU. Where OpenGL is itself a software rasteriser (Mesa's
// llvmpipe or softpipe, on machines and virtual displays without a GPU),
// SDL's own software renderer draws this game's pictures many times faster
// (it copies the window's pixels once; the painter bakes held poses for it),
// so it is taken instead, unless SDL_RENDER_DRIVER asks for a driver.

#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

struct RendererChoice {
  RendererPtr renderer;
  bool vsync = false;
  std::string note;  // for the log: why this renderer (empty for the usual one)
};

RendererChoice choose_renderer(SDL_Window& window);

// True for the names Mesa gives its software rasterisers ("llvmpipe (LLVM
// 15.0.6, 256 bits)", "softpipe", "Software Rasterizer").
bool is_software_gl(std::string_view gl_renderer);

}  // namespace engine::sdl
