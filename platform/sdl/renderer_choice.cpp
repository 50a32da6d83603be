#include "platform/sdl/renderer_choice.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char*(SDLCALL*)(unsigned);

// The GL renderer string of the context an OpenGL renderer made current.
std::string gl_renderer_name(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  // The prefix also matches SDL's "opengles" and "opengles2". For other renderers the name is
  // empty, which is_software_gl does not take for software.
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  if (!SDL_GL_GetCurrentContext()) return {};
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's index of the render driver so named, or -1 (SDL's first that fits).
int driver_index(std::string_view name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
  }
  return -1;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

bool has_render_node(const std::filesystem::path& dri_dir) {
  std::error_code ec;
  // With ec given, a folder that is missing or cannot be opened yields no entries instead of
  // throwing, so the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator(dri_dir, ec)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

bool is_software_gl(std::string_view gl_renderer) {
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (gl_renderer.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

RendererPlan plan_renderer(const RendererFacts& facts, std::string& note) {
  note.clear();
  if (facts.setting == "software") {
    note = "TINYTAXI_RENDERER=software: drawing with SDL's software renderer.";
    return RendererPlan::Software;
  }
  if (facts.setting == "accelerated") return RendererPlan::Accelerated;
  if (!facts.setting.empty()) {
    note = "TINYTAXI_RENDERER='" + facts.setting + "' is neither 'software' nor 'accelerated': ignored.";
  }
  if (facts.sdl_driver_named) return RendererPlan::Accelerated;
  if (facts.browser) return RendererPlan::WebGl;
  if (!facts.render_node) {
    note += std::string(note.empty() ? "" : " ") +
            "No GPU render node under /dev/dri: drawing with SDL's software renderer.";
    return RendererPlan::Software;
  }
  return RendererPlan::Tried;
}

RendererChoice choose_renderer(SDL_Window& window) {
  RendererChoice c;
#ifdef __EMSCRIPTEN__
  constexpr bool browser = true;
#else
  constexpr bool browser = false;
#endif
  const RendererFacts facts{!browser && has_render_node("/dev/dri"), env("TINYTAXI_RENDERER"),
                            std::getenv("SDL_RENDER_DRIVER") != nullptr, browser};
  const RendererPlan plan = plan_renderer(facts, c.note);
  if (plan == RendererPlan::WebGl) {
    // No vsync asked: a page's present waits for nothing, and the window's own
    // pacing (a sleep that gives the page its turn) keeps it near 60 frames a second.
    c.renderer.reset(SDL_CreateRenderer(&window, driver_index("opengles2"), SDL_RENDERER_ACCELERATED));
    if (c.renderer) {
      c.note = "WebGL: drawing with SDL's OpenGL ES 2 renderer.";
      return c;
    }
    c.note = std::string("No WebGL (") + SDL_GetError() + "): drawing with SDL's software renderer.";
  } else if (plan != RendererPlan::Software) {
    c.renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (c.renderer) {
      const std::string gl = gl_renderer_name(*c.renderer);
      if (plan == RendererPlan::Accelerated || !is_software_gl(gl)) {
        c.vsync = true;
        return c;
      }
      c.renderer.reset();
      c.note = "OpenGL draws in software here (" + gl + "): drawing with SDL's software renderer.";
    } else {
      c.note = std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software.";
    }
  }
  // The software renderer draws into the window's own pixels; left to itself
  // SDL would first make an accelerated renderer (an OpenGL context) to hold them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  c.renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  return c;
}

}  // namespace engine::sdl
