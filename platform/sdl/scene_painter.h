#pragma once
// Draws the engine's current scene into an SDL renderer: the main camera's
// view of the frame's draw list (platform/render/draw_list.h), in its order
// and within its clips, the 1920x1080 reference letterboxed into the
// renderer's output. As an engine service (load_hook) it looks at each scene
// as it loads.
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
#include "platform/render/draw_list.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace engine {
class Component;
}  // namespace engine

namespace engine::sdl {

struct PainterOptions {
  std::filesystem::path sprites_dir;  // empty: <assets>/sprites
  std::string font_file = default_font_file();
  std::size_t sprite_budget = 96u << 20;
  bool rasterise_in_background = false;  // the window: keep frames short
  double reveal_wait = 0.3;  // seconds a new scene may wait for its sprites before it is shown anyway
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
  // The list's sprite sizes from this painter's loaded pictures.
  class CachedShapes : public SpriteShapes {
   public:
    explicit CachedShapes(SpriteCache& sprites) : sprites_(sprites) {}
    std::optional<SpriteShape> shape(const std::string& name, std::string_view kind,
                                     const SceneObject& object) override;

   private:
    SpriteCache& sprites_;
  };
  struct View {
    Vec2 center;
    float ref_per_unit = 100.0f;  // reference pixels per world unit
    Letterbox box{1920, 1080};
    Vec2 to_drawable(float x, float y) const;
    float drawable_per_unit() const { return ref_per_unit * box.scale(); }
  };
  // Starts rasterising what the scene's objects, shown or not, will draw.
  void prefetch(const Engine& engine);
  // The world clip in drawable pixels.
  std::optional<PixelRect> pixel_clip(const std::optional<WorldBox>& clip) const;

  void draw_item(const DrawItem& item);
  void draw_sprite(const DrawItem& item);
  void draw_particles(const DrawItem& item);
  void draw_ui_sprite(const DrawItem& item, int fill_method, float fill_amount, const char* kind);
  void draw_text(const DrawItem& item);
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
  CachedShapes shapes_{sprites_};
  DrawList list_;
  std::set<std::string> reported_;
  struct Held {
    Pose pose;
    int frames = 0;
    std::uint64_t seen = 0;
  };
  std::unordered_map<const Component*, Held> held_;  // each drawing's last pose, to spot steady ones
  std::uint64_t frame_ = 0;
  std::optional<SDL_Rect> current_clip_;
  std::optional<PixelRect> item_clip_;  // of the item being drawn
  SDL_Surface* screen_ = nullptr;  // the software renderer's target, for held poses
  bool clip_set_ = false;
  double reveal_wait_;
  std::uint64_t scene_began_ = 0;  // performance counter at the last scene load, 0: shown
  bool prefetch_due_ = false;
};

// An opaque 0..1 colour channel as 0..255, clamped; NaN reads as 0.
Uint8 channel(float v);

}  // namespace engine::sdl
