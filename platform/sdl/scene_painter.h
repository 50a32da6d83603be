#pragma once
// Draws the engine's current scene into an SDL renderer: the main camera's
// view of sprites, particles and canvases, the 1920x1080 reference
// letterboxed into the renderer's output. Order: sorting layer (the
// project's order), then order within the layer, then hierarchy order.
// Sprite masks and scroll views clip what they govern. As an engine service
// A scene's sprites are prepared while it loads (load_hook).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/object/service.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace engine {
class Camera;
class Component;
class SceneObject;
class SpriteRenderer;
class UiRect;
}  // namespace engine

namespace engine::sdl {

struct PainterOptions {
  std::filesystem::path sprites_dir;  // empty: <assets>/sprites
  std::string font_file = default_font_file();
  std::size_t sprite_budget = 96u << 20;
};

// A rectangle in the world: where its pivot is, its signed size, its pivot
// (fractions from the bottom left) and its rotation.
struct Quad {
  Vec2 at;
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0.0f;
};
struct Fill {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // part of the quad, fractions from the bottom left
};

// Lives inside the engine's lifetime and inside its renderer's.
class ScenePainter : public std::enable_shared_from_this<ScenePainter> {
 public:
  ScenePainter(SDL_Renderer& renderer, Engine& engine, PainterOptions options = {});

  // Clears the output and draws the scene; the caller presents.
  void draw(Engine& engine);
  // An engine service that prepares each loaded scene's sprites while this
  // painter lives; add it to the engine.
  std::unique_ptr<Service> load_hook();
  void prepare(const Engine& engine);

  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }

 private:
  enum class Kind { Sprite, Particles, Image, ButtonSprite, Text };
  struct Item {
    int layer = 0;
    int order = 0;
    int seq = 0;
    Kind kind = Kind::Sprite;
    const Component* component = nullptr;
    const UiRect* rect = nullptr;
    std::optional<PixelRect> clip;
  };
  struct View {
    Vec2 center;
    float ref_per_unit = 100.0f;  // reference pixels per world unit
    Letterbox box{1920, 1080};
    Vec2 to_drawable(float x, float y) const;
    float drawable_per_unit() const { return ref_per_unit * box.scale(); }
  };
  void collect(const Engine& engine);
  void visit(const SceneObject& object, std::size_t scene_index);
  // What scroll views above the object (or its being a content) clip it to.
  std::optional<PixelRect> inherited_clip(const SceneObject& object);
  void collect_clips(const Engine& engine);
  int layer_index(const std::string& name, const char* kind, const SceneObject& object);
  std::optional<PixelRect> rect_bounds(const Quad& q) const;

  void draw_item(const Item& item);
  void draw_sprite(const SpriteRenderer& r);
  void draw_particles(const Item& item);
  void draw_ui_sprite(const Item& item, const std::string& sprite, const Color& color, int fill_method,
                      float fill_amount, const char* kind);
  void draw_text(const Item& item);
  void draw_quad(SDL_Texture* texture, const Quad& q, const Color& color, bool flip_x, bool flip_y,
                 const Fill& fill = {});
  void draw_radial(SDL_Texture* texture, const Quad& q, const Color& color, float amount);
  void apply_clip(const std::optional<PixelRect>& clip);

  SDL_Renderer& renderer_;
  Engine& engine_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr dot_;
  View view_;
  bool has_camera_ = false;
  std::vector<Item> items_;
  int ui_layer_ = 0;
  std::map<const SpriteRenderer*, PixelRect> mask_clips_;
  std::map<const SceneObject*, PixelRect> content_clips_;   // the content and below
  std::map<const SceneObject*, PixelRect> viewport_clips_;  // below the scroll view
  std::set<std::string> reported_;
  struct DrawnSize {
    int w = -1, h = -1;
    int frames = 0;
  };
  std::map<const SpriteRenderer*, DrawnSize> drawn_sizes_;  // last frame's, to spot steady sizes
  std::optional<SDL_Rect> current_clip_;
  bool clip_set_ = false;
};

// An opaque 0..1 colour channel as 0..255, clamped; NaN reads as 0.
Uint8 channel(float v);

}  // namespace engine::sdl
