#pragma once
// Draws the engine's current scene into an SDL renderer: the main camera's
// view of sprites, particles and canvases, the 1920x1080 reference
// letterboxed into the renderer's output. Order: sorting layer (the
// project's order), then order within the layer, then hierarchy order.
// Sprite masks and scroll views clip what they govern. As an engine service
// (load_hook) it looks at each scene as it loads.
//
// In the window, sprites are rasterised on worker threads. A new scene is
// first shown when everything it draws has been rasterised, or after
// reveal_wait at the latest (until then the previous picture stays up), and
// the sprites of its hidden objects are rasterised after the visible ones,
// so that they are ready when shown.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object/service.h"
#include "platform/sdl/font_file.h"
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
  bool rasterise_in_background = false;  // the window: keep frames short
  double reveal_wait = 0.3;  // seconds a new scene may wait for its sprites before it is shown anyway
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

  // Clears the output and draws the scene. True when the picture is worth
  // presenting: false while a new scene still waits for its sprites.
  bool draw(Engine& engine);
  // An engine service that tells this painter of each scene loaded while it
  // lives; add it to the engine.
  std::unique_ptr<Service> load_hook();
  // Looks up the new scene's sprites (a missing one is reported at once)
  // and starts its reveal.
  void scene_loaded(const Engine& engine);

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
  // Starts rasterising what the scene's objects, shown or not, will draw.
  void prefetch(const Engine& engine);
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
  // Draws a sprite held at one pose by a copy of its baked texture; false
  // when the pose is not held yet or cannot be baked (draw it directly).
  bool draw_held(const Component& who, SpriteCache::Sprite& sprite, const Quad& q, const Color& color, bool flip_x,
                 const Fill& fill = {});
  bool held(const Component& who, const Pose& pose);
  SDL_Surface* copy_target();
  void blit(SDL_Surface& surface, SDL_Rect src, SDL_Rect at);
  SDL_Texture* dot_texture(int size);
  void draw_radial(SDL_Texture* texture, const Quad& q, const Color& color, float amount);
  void apply_clip(const std::optional<PixelRect>& clip);

  SDL_Renderer& renderer_;
  Engine& engine_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr dot_;
  std::map<int, TexturePtr> sized_dots_;  // the particle dot by pixel size
  View view_;
  bool has_camera_ = false;
  std::vector<Item> items_;
  int ui_layer_ = 0;
  std::map<const SpriteRenderer*, PixelRect> mask_clips_;
  std::map<const SceneObject*, PixelRect> content_clips_;   // the content and below
  std::map<const SceneObject*, PixelRect> viewport_clips_;  // below the scroll view
  std::set<std::string> reported_;
  struct Held {
    Pose pose;
    int frames = 0;
    std::uint64_t seen = 0;
  };
  std::unordered_map<const Component*, Held> held_;  // each drawing's last pose, to spot steady ones
  std::uint64_t frame_ = 0;
  std::optional<SDL_Rect> current_clip_;
  const std::optional<PixelRect>* item_clip_ = nullptr;  // of the item being drawn
  SDL_Surface* screen_ = nullptr;  // the software renderer's target, for held poses
  bool clip_set_ = false;
  double reveal_wait_;
  std::uint64_t scene_began_ = 0;  // performance counter at the last scene load, 0: shown
  bool prefetch_due_ = false;
};

// An opaque 0..1 colour channel as 0..255, clamped; NaN reads as 0.
Uint8 channel(float v);

}  // namespace engine::sdl
