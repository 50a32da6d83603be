#pragma once
// Which renderer the window draws with. An accelerated one with vsync where
// there is a GPU. Where there is none, SDL's own software renderer draws this
// game's pictures many times faster than OpenGL on a software rasteriser (it
// copies the window's pixels once; the painter bakes held poses for it).
//
// The check, made before any OpenGL context exists: a machine whose kernel
// offers no GPU render node (no renderD* under /dev/dri) has no GPU driver,
// so the software renderer is made straight away. With a render node the
// accelerated renderer is tried, and still given up for the software one when
// its OpenGL turns out to be a software rasteriser (Mesa's llvmpipe on a
// virtual display). TINYTAXI_RENDERER=software or =accelerated overrides the
// check; SDL_RENDER_DRIVER, when set, leaves the choice to SDL.
//
// In a browser page there is no /dev/dri to look at: SDL's OpenGL ES 2
// renderer draws on the page's WebGL, whatever rasterises it (the browser may
// run WebGL on SwiftShader on the CPU, off the page's main thread), and the
// software renderer draws only where the browser makes no WebGL context.

#include <filesystem>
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

// What the choice is made from.
struct RendererFacts {
  bool render_node = false;       // a GPU render node is present
  std::string setting;            // TINYTAXI_RENDERER, empty when unset
  bool sdl_driver_named = false;  // SDL_RENDER_DRIVER is set
  bool browser = false;           // a page's WebGL or nothing: no render node to look for
};
enum class RendererPlan {
  Software,     // SDL's software renderer, no OpenGL context made
  Accelerated,  // the accelerated one, kept even when its OpenGL is software
  Tried,        // the accelerated one, given up when its OpenGL is software
  WebGl,        // a page's: OpenGL ES 2 on WebGL, software only when there is none
};
// `note` says why, for the log, when the plan is not the usual Tried.
RendererPlan plan_renderer(const RendererFacts& facts, std::string& note);

// True when the folder holds a GPU render node (renderD128 and so on).
bool has_render_node(const std::filesystem::path& dri_dir);

// True for the names Mesa gives its software rasterisers ("llvmpipe (LLVM
// 15.0.6, 256 bits)", "softpipe", "Software Rasterizer").
bool is_software_gl(std::string_view gl_renderer);

}  // namespace engine::sdl
