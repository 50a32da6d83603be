#pragma once
// Draws the engine's current scene into an SDL renderer: the main camera's
// view of the items of the frame list (platform/render/frame_list.h), in
// their order, within their clips and as they say, the 1920x1080 reference fitted into the
// renderer's output with more of the world around it. As an engine service (load_hook) it looks at each scene
// as it loads.
//
// In the window, sprites are rasterised on worker threads; a new scene is
// revealed as scene_reveal.h says. The primitives it draws with, and the
// software renderer's fast path, have files of their own.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/object/service.h"
#include "platform/render/frame_list.h"
#include "platform/sdl/draw_primitives.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/held_poses.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scene_preparation.h"
#include "platform/sdl/scene_reveal.h"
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

// Lives inside the engine's lifetime and inside its renderer's.
class ScenePainter : public std::enable_shared_from_this<ScenePainter> {
 public:
  // The engine's frame list takes its sprite sizes from this painter while it lives.
  ScenePainter(SDL_Renderer& renderer, Engine& engine, PainterOptions options = {});
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Clears the output and draws the scene. True when the picture is worth
  // presenting: false while a new scene still waits for its sprites.
  bool draw(Engine& engine);
  // An engine service that tells this painter of each scene loaded while it
  // lives; add it to the engine.
  std::unique_ptr<Service> load_hook();
  // Looks up the new scene's sprites (a missing one is reported at once)
  // and starts its reveal.
  void scene_loaded(const Engine& engine);
  // A load of `name` is on its way: gets it ready while this scene shows.
  void scene_expected(const Engine& engine, const std::string& name);
  const ScenePreparation& preparation() const { return preparation_; }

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
  void draw_item(const DrawItem& item);
  // Asks for what the item is drawn from, drawing nothing.
  void prepare_item(const DrawItem& item);
  void draw_sprite(const DrawItem& item);
  void draw_particles(const DrawItem& item);
  void draw_ui_sprite(const DrawItem& item);
  void draw_text(const DrawItem& item);
  SDL_Texture* dot_texture(int size);

  SDL_Renderer& renderer_;
  Engine& engine_;
  SpriteCache sprites_;
  TextCache texts_;
  TexturePtr dot_;
  std::map<int, TexturePtr> sized_dots_;  // the particle dot by pixel size
  View view_;
  bool has_camera_ = false;
  CachedShapes shapes_{sprites_};
  std::set<std::string> reported_;
  ClipRect clip_{renderer_};
  std::optional<PixelRect> item_clip_;  // of the item being drawn
  HeldPoses fast_;
  SceneReveal reveal_;
  ScenePreparation preparation_;
};

}  // namespace engine::sdl
