/*
 * Renders the engine's scene with SDL's software renderer into a hidden window and copies the
 * result into memory. The constructor sets up video, window, renderer and painter in that order,
 * each needing the one before, and throws at the first SDL step that fails. draw() fills pixels_,
 * which pixel() and save_png() then read without drawing again. The engine is held by plain
 * pointer and must outlive this object, because the painter's destructor still calls it.
 */
#include "platform/sdl/offscreen_target.h"

#include <stdexcept>

#include "platform/object/engine.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_video.h"
#include "platform/view/screen_area.h"

namespace engine::sdl {

// Members are destroyed in reverse order, so SdlVideo has to stay first: the window and the
// renderer go while SDL's video is still up.
struct OffscreenTarget::Impl {
  SdlVideo video{SdlVideo::Kind::Offscreen};
  WindowPtr window;
  RendererPtr renderer;
  std::shared_ptr<ScenePainter> painter;  // released before the renderer
  Engine* engine = nullptr;
  int width = 0, height = 0;

  ~Impl() { painter.reset(); }
};

OffscreenTarget::OffscreenTarget(Engine& engine, int width, int height)
    : OffscreenTarget(engine, width, height, PainterOptions{}) {}

OffscreenTarget::OffscreenTarget(Engine& engine, int width, int height, const PainterOptions& options)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  if (!m.video.ok()) throw std::runtime_error("SDL cannot draw offscreen: " + m.video.error());
  m.window.reset(SDL_CreateWindow("Tiny Taxi", 0, 0, width, height, SDL_WINDOW_HIDDEN));
  if (!m.window) throw std::runtime_error(std::string("SDL cannot make an offscreen window: ") + SDL_GetError());
  m.renderer.reset(SDL_CreateRenderer(m.window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!m.renderer) throw std::runtime_error(std::string("SDL has no software renderer: ") + SDL_GetError());
  // The renderer's own output size, not the size asked for, is what the readback buffer and the
  // bounds checks must match.
  SDL_GetRendererOutputSize(m.renderer.get(), &m.width, &m.height);
  m.engine = &engine;
  // The scene lays out its canvases for this shape from its first frame.
  if (!(screen_area(engine) == screen_area_for(m.width, m.height))) set_screen_size(engine, m.width, m.height);
  // Must be owned by a shared_ptr: load_hook() hands the engine a weak pointer to the painter,
  // which goes dead when this target is destroyed.
  m.painter = std::make_shared<ScenePainter>(*m.renderer, engine, options);
  engine.add_service(m.painter->load_hook());
}

OffscreenTarget::~OffscreenTarget() = default;

int OffscreenTarget::width() const { return impl_->width; }
int OffscreenTarget::height() const { return impl_->height; }

// Leaves pixels_ alone, so pixel() and save_png() still give the picture of the last draw().
void OffscreenTarget::render() {
  impl_->painter->draw(*impl_->engine);
  SDL_RenderPresent(impl_->renderer.get());
}

bool OffscreenTarget::draw() {
  Impl& m = *impl_;
  const bool shown = m.painter->draw(*m.engine);
  // Sized before the read because SDL writes straight into it, at width * 4 bytes a row: 7680 for
  // 1920 pixels. The picture is replaced even when the scene is not ready to be shown.
  pixels_.assign(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height), Rgba{});
  // ABGR8888 is R, G, B, A in memory order on every byte order.
  if (SDL_RenderReadPixels(m.renderer.get(), nullptr, SDL_PIXELFORMAT_ABGR8888, pixels_.data(), m.width * 4) != 0) {
    throw std::runtime_error(std::string("SDL cannot read the picture back: ") + SDL_GetError());
  }
  return shown;
}

// Outside the picture, or before the first draw(), the answer is all zeros. Rows run from the top:
// at width 1920, pixel (10, 2) is entry 2 * 1920 + 10 = 3850.
Rgba OffscreenTarget::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height || pixels_.empty()) return {};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(impl_->width) + static_cast<std::size_t>(x)];
}

bool OffscreenTarget::save_png(const std::filesystem::path& file, std::string& error) const {
  if (pixels_.empty()) {
    error = "nothing was drawn";
    return false;
  }
  // An opaque picture: three channels make the PNG smaller and faster to write.
  SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, impl_->width, impl_->height, 24, SDL_PIXELFORMAT_RGB24));
  if (!rgb) {
    error = SDL_GetError();
    return false;
  }
  // The surface's own pitch is passed because SDL may pad its rows beyond width * 3 bytes.
  if (SDL_ConvertPixels(impl_->width, impl_->height, SDL_PIXELFORMAT_ABGR8888, pixels_.data(), impl_->width * 4,
                        SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) != 0 ||
      IMG_SavePNG(rgb.get(), file.string().c_str()) != 0) {
    error = "cannot write " + file.string() + " (" + IMG_GetError() + ")";
    return false;
  }
  return true;
}

void OffscreenTarget::finish_rasters() { impl_->painter->sprites().finish_all(); }

std::size_t OffscreenTarget::rasterisations() const { return impl_->painter->sprites().rasterisations(); }
std::size_t OffscreenTarget::sprite_bytes() const { return impl_->painter->sprites().bytes(); }
std::size_t OffscreenTarget::poses_baked() const { return impl_->painter->sprites().bakes(); }
std::size_t OffscreenTarget::raster_misses() const { return impl_->painter->sprites().misses(); }

}  // namespace engine::sdl
