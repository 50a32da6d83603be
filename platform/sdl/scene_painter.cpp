/*
 * Turns the engine's frame list into SDL draw calls, once a frame. draw() collects finished
 * rasters, fits the view to the output, fills the background, then asks for rasters, draws the
 * items or does both, as the scene's reveal allows. Each item tries the fast path in fast_ where
 * it applies and otherwise goes through a texture from the sprite or text cache. Scene events
 * reach the painter through the service made by load_hook(), which holds it weakly.
 */
#include "platform/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/camera.h"
#include "platform/view/screen_area.h"
#include "platform/view/sprite_assets.h"

namespace engine::sdl {

// fast_ keeps working with sprites_ and clip_, so both must stay declared before it in the class.
ScenePainter::ScenePainter(SDL_Renderer& renderer, Engine& engine, PainterOptions options)
    : renderer_(renderer),
      engine_(engine),
      sprites_(renderer,
               options.sprites_dir.empty() ? engine.project().assets_dir / "sprites" : options.sprites_dir,
               engine.log(), sprite_assets(engine), options.sprite_budget, options.rasterise_in_background),
      texts_(renderer, options.font_file, engine.log()),
      fast_(renderer, sprites_, clip_),
      reveal_(options.reveal_wait) {
  // The fallback dot, scaled to fit when dot_texture() has none of the right size.
  dot_ = dot_of_size(renderer_, 0);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  frame_list(engine).draw_with(&shapes_);
}

ScenePainter::~ScenePainter() {
  // The list goes on without drawings, unless another painter took it over.
  if (auto* list = engine_.service<FrameList>(); list && list->drawn_with() == &shapes_) list->draw_with(nullptr);
}

std::optional<SpriteShape> ScenePainter::CachedShapes::shape(const std::string& name, std::string_view kind,
                                                           const SceneObject& object) {
  // The sprite pointer goes out with the shape, and the drawing methods cast DrawItem::art back to
  // this same type; nothing else may be put there.
  SpriteCache::Sprite* sp = sprites_.find(name, {kind, object.name(), "sprite"});
  if (!sp) return std::nullopt;
  return SpriteShape{sp->metrics.world_size(), sp->metrics.pivot, sp};
}

// The order matters: rasters are collected before anything asks for them, the view is set before
// items are measured, and the caches end their frame after the last item has used them.
bool ScenePainter::draw(Engine& engine) {
  sprites_.collect();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(&renderer_, &w, &h);
  view_.box = Letterbox(w, h);
  // Canvases lay out against this screen from the next frame on.
  if (!(screen_area(engine) == view_.box.area())) set_screen_size(engine, w, h);
  fast_.begin_frame();
  // Before this frame's picture, which paints over what coding touches.
  if (preparation_.active() && engine.expected_scene() == preparation_.scene()) {
    preparation_.step(sprites_, fast_, view_);
  }
  // A clip left set would cut the background fill short.
  clip_.reset();
  const Camera* cam = Camera::main(engine);
  const PixelRect& vp = view_.box.screen();
  // The camera's background covers the whole output, the world around the
  // safe frame included.
  if (!cam) {
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
  }
  has_camera_ = cam != nullptr;
  if (!cam) {
    // insert() succeeds only the first time for a scene name, so the error is logged once and not
    // every frame.
    if (reported_.insert("camera:" + engine.scene_name()).second) {
      engine.log().error("scene '" + engine.scene_name() + "' has no live Camera: nothing is drawn");
    }
  } else {
    const Vec3 c = cam->object().world_position();
    view_.center = {c.x, c.y};
    // The camera's size is half the height it shows: with a reference height of 1080, size 5 gives
    // 1080 / 10 = 108 reference pixels a unit. A size of zero or less gives 0 instead of a
    // division by zero.
    view_.ref_per_unit = cam->size > 0.0f ? kReferenceHeight / (2.0f * cam->size) : 0.0f;
    const SDL_Color bg = to_sdl(cam->background);
    // The background replaces what is there, so blending is off for the fill and must be put back
    // for the items.
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_FRect full{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRectF(&renderer_, &full);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    const auto& items = frame_list(engine).items(engine);
    // A scene not shown yet only asks for its rasters: drawn, it would cost
    // the most and show nothing.
    if (reveal_.waiting()) {
      fast_.set_preparing(true);
      for (const DrawItem& item : items) prepare_item(item);
      fast_.set_preparing(false);
    }
    // Asked after the preparing pass, so a scene can be prepared and drawn in the same frame.
    if (reveal_.may_show(sprites_)) {
      for (const DrawItem& item : items) draw_item(item);
    }
  }
  clip_.reset();
  fast_.end_frame();
  // Has the last word on presenting, and is told of frames without a camera too.
  const bool show = reveal_.frame_drawn(engine, sprites_, view_, has_camera_);
  // SDL queues drawing until a present: a frame not shown would pile its
  // work onto the next one.
  if (!show) SDL_RenderFlush(&renderer_);
  sprites_.end_frame();
  texts_.end_frame();
  return show;
}

// The clip is both set on the renderer and kept in item_clip_, because the fast path takes it as
// an argument.
void ScenePainter::draw_item(const DrawItem& item) {
  item_clip_ = pixel_clip(view_, item.clip);
  clip_.apply(view_, item_clip_);
  switch (item.kind) {
    case DrawKind::Sprite:
      draw_sprite(item);
      break;
    case DrawKind::Particles:
      draw_particles(item);
      break;
    case DrawKind::Image:
    case DrawKind::ButtonPicture:
      draw_ui_sprite(item);
      break;
    case DrawKind::Text:
      draw_text(item);
      break;
  }
}

// Follows the same route as the drawing methods, so the rasters asked for are the ones drawing
// will need. Particles and text are left until they are drawn.
void ScenePainter::prepare_item(const DrawItem& item) {
  if (item.kind == DrawKind::Particles || item.kind == DrawKind::Text) return;
  auto* sp = static_cast<SpriteCache::Sprite*>(item.art);
  // Only scene sprites can be mirrored; draw_ui_sprite() passes false, and this has to agree with
  // it.
  const bool flip_x = item.kind == DrawKind::Sprite && item.flip_x;
  const float drawn = std::fabs(item.quad.size.x) * view_.drawable_per_unit();
  if (!sp || drawn < 0.01f) return;
  if (!fast_.draw(view_, *item.component, *sp, item.quad, item.tint, flip_x, {}, std::nullopt)) {
    // Called for its request alone; the texture is not used here.
    sprites_.texture(*sp, drawn);
  }
}

void ScenePainter::draw_sprite(const DrawItem& item) {
  auto* sp = static_cast<SpriteCache::Sprite*>(item.art);
  if (!sp) return;
  const Quad& q = item.quad;
  const float k = view_.drawable_per_unit();
  const float drawn = std::fabs(q.size.x) * k;
  if (drawn < 0.01f) return;
  if (fast_.draw(view_, *item.component, *sp, q, item.tint, item.flip_x, {}, item_clip_)) return;
  // No texture means the raster is not available, and the sprite is left out of this frame.
  if (SDL_Texture* tex = sprites_.texture(*sp, drawn)) draw_quad(renderer_, view_, tex, q, item.tint, item.flip_x, false);
}

// A pointer from here is good only until a later call clears the map, so use it at once. Null, for
// sizes outside 1 to 1024, sends the caller to the scaled dot.
SDL_Texture* ScenePainter::dot_texture(int size) {
  if (size <= 0 || size > 1024) return nullptr;
  if (auto it = sized_dots_.find(size); it != sized_dots_.end()) return it->second.get();
  // Keeps at most 16 sizes: a seventeenth drops them all and starts again.
  if (sized_dots_.size() >= 16) sized_dots_.clear();
  return sized_dots_.emplace(size, dot_of_size(renderer_, size)).first->second.get();
}

void ScenePainter::draw_particles(const DrawItem& item) {
  const float k = view_.drawable_per_unit();
  const Vec2 size = item.dot_size;
  auto* sp = static_cast<SpriteCache::Sprite*>(item.art);
  // All of an emitter's particles have one size: a raster of that size is
  // copied without scaling.
  const int pw = whole_pixels(size.x * k), ph = whole_pixels(size.y * k);
  SDL_Texture* tex = sp ? sprites_.exact_texture(*sp, pw, ph) : dot_texture(pw);
  const bool exact = tex != nullptr;
  if (!tex) tex = sp ? sprites_.texture(*sp, size.x * k) : dot_.get();
  if (!tex) return;
  const SDL_Color c = to_sdl(item.tint);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  for (const ParticleDot& dot : item.dots) {
    // Set for each dot, since opacity differs between them: a tint alpha of 200 at opacity 0.5
    // gives 100. The colour is shared and set once above.
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(c.a * dot.opacity));
    const Vec2 at = view_.to_drawable(dot.at.x, dot.at.y);
    if (exact) {
      // Whole pixels for position and size keep the copy unscaled: a dot 8 wide centred on x = 100
      // starts at 96.
      const SDL_Rect dst{whole_pixels(at.x - 0.5f * static_cast<float>(pw)), whole_pixels(at.y - 0.5f * static_cast<float>(ph)),
                         pw, ph};
      SDL_RenderCopy(&renderer_, tex, nullptr, &dst);
    } else {
      const SDL_FRect dst{at.x - size.x * k * 0.5f, at.y - size.y * k * 0.5f, size.x * k, size.y * k};
      SDL_RenderCopyF(&renderer_, tex, nullptr, &dst);
    }
  }
}

// An item without a sprite is drawn as plain colour, while one whose raster is not ready is
// skipped, so it never flashes as a solid block.
void ScenePainter::draw_ui_sprite(const DrawItem& item) {
  const Quad& q = item.quad;
  const Color& color = item.tint;
  auto* sp = static_cast<SpriteCache::Sprite*>(item.art);
  const float drawn = std::fabs(q.size.x) * view_.drawable_per_unit();
  // A partial sweep is drawn by draw_radial() and does not try the fast path.
  if (item.sweep > 0.0f) {
    SDL_Texture* tex = sp ? sprites_.texture(*sp, drawn) : nullptr;
    if (!sp || tex) draw_radial(renderer_, view_, tex, q, color, item.sweep);
    return;
  }
  const Fill fill{0, 0, item.fill.x, item.fill.y};
  if (sp && drawn >= 0.01f && fast_.draw(view_, *item.component, *sp, q, color, false, fill, item_clip_)) return;
  SDL_Texture* tex = sp ? sprites_.texture(*sp, drawn) : nullptr;
  if (sp && !tex) return;
  draw_quad(renderer_, view_, tex, q, color, false, false, fill);
}

void ScenePainter::draw_text(const DrawItem& item) {
  const Quad& wr = item.quad;
  const float k = view_.drawable_per_unit();
  // The font size in drawable pixels: text 0.5 units high at 108 pixels a unit is 54. Text that
  // rounds to 0 is not drawn.
  const int px = static_cast<int>(std::lround(item.text_size * k));
  if (px <= 0) return;
  const int wrap = static_cast<int>(std::fabs(wr.size.x) * k);
  // Rendered in its colour: a tinted copy is ten times slower in software.
  const SDL_Color c = to_sdl(item.tint);
  const TextCache::Rendered r = texts_.render(item.text, px, wrap, c.r, c.g, c.b);
  if (!r.texture) return;
  // Centred in the rectangle at the size it was rendered.
  if (r.surface && fast_.screen() && wr.rotation == 0.0f && c.a == 255) {
    // The direct copy neither rotates nor fades, hence the conditions. The corner is rounded to a
    // whole pixel: a text 201 wide centred on 960 starts at 859.5, so 860.
    const Vec2 p = view_.to_drawable(wr.at.x, wr.at.y);
    fast_.blit(*r.surface, {0, 0, r.width, r.height},
         {static_cast<int>(std::lround(p.x - 0.5f * static_cast<float>(r.width))),
          static_cast<int>(std::lround(p.y - 0.5f * static_cast<float>(r.height))), r.width, r.height});
    return;
  }
  // Dividing by k turns the rendered pixels back into world units, so the quad comes out at the
  // rendered size. The tint is white because the colour is already in the texture; only alpha
  // remains to apply.
  const Quad q{wr.at, {r.width / k, r.height / k}, {0.5f, 0.5f}, wr.rotation};
  draw_quad(renderer_, view_, r.texture, q, Color{1, 1, 1, item.tint.a}, false, false);
}

namespace {
// The engine may keep this service after the painter is gone; the weak pointer then fails to lock
// and the events do nothing.
class NoticeLoads : public Service {
 public:
  explicit NoticeLoads(std::weak_ptr<ScenePainter> painter) : painter_(std::move(painter)) {}
  void scene_loaded(Engine& engine) override {
    if (auto p = painter_.lock()) p->scene_loaded(engine);
  }
  void scene_expected(Engine& engine, const std::string& name) override {
    if (auto p = painter_.lock()) p->scene_expected(engine, name);
  }

 private:
  std::weak_ptr<ScenePainter> painter_;
};
}  // namespace

// weak_from_this() is empty unless a shared_ptr owns the painter, and the service would then pass
// nothing on.
std::unique_ptr<Service> ScenePainter::load_hook() { return std::make_unique<NoticeLoads>(weak_from_this()); }

void ScenePainter::scene_loaded(const Engine& engine) {
  // Dropped first: the awaited scene, or another in its place, is now the current one.
  preparation_.drop();
  fast_.scene_began();
  reveal_.scene_loaded(engine, sprites_);
}

void ScenePainter::scene_expected(const Engine& engine, const std::string& name) {
  // Only records the name and its sprites. draw() does the work a step a frame, while the engine
  // still expects that name.
  preparation_.expect(name, expected_scene_sprites(engine));
}

}  // namespace engine::sdl
