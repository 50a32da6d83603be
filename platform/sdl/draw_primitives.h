#pragma once
// The painter's drawing primitives on an SDL renderer: world rectangles,
// plain or textured, whole or partly filled, or filled as a clockwise sweep,
// seen through the main camera's view; and the clip rectangle they are drawn
// within.

#include <optional>

#include "platform/object/math.h"
#include "platform/render/frame_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

// The main camera's view of the world in the renderer's drawable pixels.
struct View {
  Vec2 center;
  float ref_per_unit = 100.0f;  // reference pixels per world unit
  Letterbox box{1920, 1080};
  Vec2 to_drawable(float x, float y) const;
  float drawable_per_unit() const { return ref_per_unit * box.scale(); }
};

struct Fill {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // part of the quad, fractions from the bottom left
  bool whole() const { return x0 == 0 && y0 == 0 && x1 == 1 && y1 == 1; }
};

// An opaque 0..1 colour channel as 0..255, clamped; NaN reads as 0.
Uint8 channel(float v);
SDL_Color to_sdl(const Color& c);
int whole_pixels(float v);

std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b);
// A world clip in drawable pixels.
std::optional<PixelRect> pixel_clip(const View& view, const std::optional<WorldBox>& clip);

// The renderer's clip rectangle in whole pixels, within the output; set again only when it changes.
class ClipRect {
 public:
  explicit ClipRect(SDL_Renderer& renderer) : renderer_(renderer) {}
  void apply(const View& view, const std::optional<PixelRect>& clip);
  // No clip, and the next apply sets its rectangle whatever it was.
  void reset();
  // Something drew into another target: the next apply sets its rectangle again.
  void forget() { set_ = false; }
  const std::optional<SDL_Rect>& current() const { return current_; }

 private:
  SDL_Renderer& renderer_;
  std::optional<SDL_Rect> current_;
  bool set_ = false;
};

// The particle dot rasterised `size` pixels wide (0: its own size), in the
// format the software renderer blends fastest; null when SDL2_image gives
// another size.
TexturePtr dot_of_size(SDL_Renderer& renderer, int size);

// The quad's rectangle (or the part `fill` says), textured or in plain colour.
void draw_quad(SDL_Renderer& renderer, const View& view, SDL_Texture* texture, const Quad& q, const Color& color,
               bool flip_x, bool flip_y, const Fill& fill = {});
// The part of the quad a clockwise sweep from the top covers, `amount` of a turn.
void draw_radial(SDL_Renderer& renderer, const View& view, SDL_Texture* texture, const Quad& q, const Color& color,
                 float amount);

}  // namespace engine::sdl
