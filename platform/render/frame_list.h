#pragma once
// The frame's output, built once at the end of each frame from one walk over
// the objects: what is drawn, back to front, each item with its final quad,
// clip, picture, tint, fill, text size and particle dots; and what takes a
// press, back to front, each entry with the world shape it takes it in. Both
// sort by one rule (draw_order.h), so what is drawn in front at a point is
// what a press there goes to. The painter turns the items into drawing calls;
// the pointer hit-tests the entries frontmost first: a press in one frame
// meets what the end of the frame before built, the picture the child saw.
//
// An object's drawings come in a fixed order within its place: its sprite or
// UI image, its button's picture, its text, then its particles. Clips are
// world rectangles: what the scroll views above an item (or its being their
// content) leave visible, and for a sprite also the masks that govern it.
//
// Hit entries are the things that take or block a press, drawn or not: every
// collider, every button (a disabled one still covers what lies behind it)
// and every live scroll view with a UiRect; and, drawn, every UI image that
// shows (a card or a panel): the thing a child touches is the thing that
// answers, never what lies behind it. A UI element takes the press where it
// is drawn, on the layer of its nearest live canvas or on "UI" outside any. An image with
// a see-through tint or an empty fill does not cover, nor does a guiding hand
// (guiding_hand.h) or one with `presses` off. Sprites never cover.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object/component_index.h"
#include "platform/object/math.h"
#include "platform/object/service.h"
#include "platform/physics/collider.h"
#include "platform/render/draw_order.h"

namespace engine {

class Component;
class Engine;
class SceneObject;
class ScrollView;
class SpriteAssets;
class SpriteRenderer;
class UiRect;

// An axis-aligned rectangle of the world, edges included.
struct WorldBox {
  Vec2 min, max;
  bool contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
// Both clips at once; no clip is the whole world.
std::optional<WorldBox> intersect(const std::optional<WorldBox>& a, const std::optional<WorldBox>& b);

// A rectangle in the world: where its pivot is, its signed size, its pivot
// (fractions from the bottom left) and its rotation (degrees, counter-clockwise).
struct Quad {
  Vec2 at;
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0.0f;
};
// The axis-aligned world rectangle around the turned quad.
WorldBox bounds_of(const Quad& q);

// What a sprite's rectangle is, as the drawing back end knows it.
struct SpriteShape {
  Vec2 world_size;
  Vec2 pivot{0.5f, 0.5f};
  void* art = nullptr;  // the back end's own picture, handed back in the item
};
// Sprite sizes for the list: the window's from its loaded pictures, headless
// runs' from the sprite manifest.
class SpriteShapes {
 public:
  virtual ~SpriteShapes() = default;
  // Nothing when the sprite cannot be drawn (the source reports it, naming
  // the component `kind`, the object and the field).
  virtual std::optional<SpriteShape> shape(const std::string& name, std::string_view kind,
                                           const SceneObject& object) = 0;
};
// The sprite manifest's sizes (SpriteAssets); an unknown sprite is not drawn.
class ManifestShapes : public SpriteShapes {
 public:
  explicit ManifestShapes(const Engine& engine) : engine_(engine) {}
  std::optional<SpriteShape> shape(const std::string& name, std::string_view kind, const SceneObject& object) override;

 private:
  const Engine& engine_;
};

enum class DrawKind { Sprite, Particles, Image, ButtonPicture, Text };

// One particle as drawn: where it is, and how much of the emitter's tint
// alpha it keeps as it fades out.
struct ParticleDot {
  Vec2 at;
  float opacity = 1.0f;
};

struct DrawItem {
  DrawKey key;
  DrawKind kind = DrawKind::Sprite;
  // The component it was made from: who the back end's caches file it under.
  const Component* component = nullptr;
  std::optional<WorldBox> clip;
  // Sprites: the sprite's rectangle; UI items: the element's rectangle.
  Quad quad;
  void* art = nullptr;  // from SpriteShapes; none for a plain rectangle, a text or round dots
  Color tint;
  bool flip_x = false;
  // Images: the part of the rectangle shown, from its bottom left (a bar),
  // or, when `sweep` is above 0, the fraction of a clockwise sweep shown.
  Vec2 fill{1.0f, 1.0f};
  float sweep = 0.0f;
  // Texts: the words, and the letters' height in world units.
  std::string text;
  float text_size = 0.0f;
  // Particles: each dot's world size, and the dots.
  Vec2 dot_size;
  std::span<const ParticleDot> dots;
};

// A cover is a drawn UI image without a control of its own: it takes the
// press for its own object, as a disabled button does, or for the scroll view
// it lies in, so that nothing behind it hears the press.
enum class HitKind { Control, Collider, Cover };

struct HitEntry {
  DrawKey key;
  HitKind kind = HitKind::Control;
  SceneObject* object = nullptr;
  // The collider, the UiButton or ScrollView of a control, or a cover's UiImage.
  Component* component = nullptr;
  // Set when a scroll view itself takes the press (no button on its object);
  // for a cover, the scroll view it lies in, if any.
  ScrollView* scroll = nullptr;
  std::optional<WorldBox> clip;
  // Where it takes a press, in world units; nothing when it is too thin.
  std::span<const WorldPart> area;
  // A collider of the scene's catch-all backdrop (Component::is_backdrop).
  bool backdrop = false;
  // Something the child sees: a control, or a collider whose object shows a
  // sprite (a trigger of the road's stops is not one).
  bool drawn = false;

  // Whether a press at the world point lands on it (a scroll view's parts
  // only inside the view).
  bool holds(const Vec2& p) const;
  // The point of its area nearest to p and the distance to it (0 inside),
  // ignoring the clip; nothing when it has no area.
  struct Nearest {
    Vec2 at;
    float distance = 0.0f;
  };
  std::optional<Nearest> nearest(const Vec2& p) const;
};

class FrameList : public Service {
 public:
  // The items drawn need sprite sizes; without them (headless, nothing
  // draws) only what takes a press is listed. Null stops drawing.
  void draw_with(SpriteShapes* shapes) { shapes_ = shapes; }
  SpriteShapes* drawn_with() const { return shapes_; }

  // Builds the list from the objects active in the hierarchy as they are
  // now. An unknown sorting layer is reported once (naming the object and
  // field) and drawn on "Default".
  void build(Engine& engine, SpriteShapes* shapes);

  // Builds the list again from the world as it is now, with the shapes it
  // draws with: for tests and tools that change the world between frames.
  void refresh(Engine& engine) { build(engine, shapes_); }

  // The list the last frame ended with; built now when no frame has ended
  // since the scene loaded (or since drawing began).
  const std::vector<DrawItem>& items(Engine& engine);
  const std::vector<HitEntry>& hits(Engine& engine);

  void end_of_frame(Engine& engine) override { build(engine, shapes_); }
  // The objects of the list go with their scene.
  void scene_unloading(Engine&) override { clear(); }
  void scene_loaded(Engine&) override { clear(); }

 private:
  void clear();
  std::optional<WorldBox> inherited_clip(const SceneObject& object) const;
  void collect_clips(Engine& engine, SpriteShapes* shapes);
  // Where a collider (or, with `rect`, a UI element) takes a press, kept
  // while neither its numbers nor its object's transform change: most things
  // that take a press stand still for many frames.
  void add_area(const Component& owner, const UiRect* rect);
  // The object's world matrix, its chain's made once a build.
  Affine world_of(const SceneObject& object);
  // `scene_place` is the object's serial: creation order is scene order.
  void visit(Engine& engine, SpriteShapes* shapes, SceneObject& object, std::uint64_t scene_place);
  // Sorts back to front (stable: an object's drawings that share a slot keep
  // their component order) and points the spans into the pools.
  void finish();

  SpriteShapes* shapes_ = nullptr;
  const SpriteAssets* sprites_ = nullptr;  // sizes of the colliders fitted to their sprites
  bool built_ = false;
  bool drawn_ = false;  // built with the items drawn
  std::vector<DrawItem> items_;
  std::vector<HitEntry> hits_;
  // Each entry's and item's [first, end) in the pools while the list is built.
  struct Span {
    std::size_t first = 0, end = 0;
  };
  std::vector<Span> hit_spans_, item_spans_;
  std::vector<WorldPart> parts_;
  std::vector<ParticleDot> dots_;
  std::vector<std::size_t> sorted_;
  std::vector<HitEntry> hits_unsorted_;
  std::vector<DrawItem> items_unsorted_;
  DrawOrder order_;
  struct CachedArea {
    std::uint64_t serial = 0, chain = 0;
    std::vector<float> numbers;
    std::vector<WorldPart> parts;
    std::uint64_t seen = 0;
  };
  std::unordered_map<const Component*, CachedArea> areas_;
  std::vector<float> numbers_;
  std::vector<Component*> colliders_;  // of the object being visited
  std::unordered_map<const SceneObject*, Affine> worlds_;
  std::uint64_t builds_ = 0;
  std::vector<std::pair<std::uint64_t, SceneObject*>> pressable_, merged_;
  std::map<const SpriteRenderer*, WorldBox> mask_clips_;
  // A scene holds a handful of scroll views, looked at for every object: a
  // short table, kept from frame to frame, beats a map made anew.
  struct ClipTable {
    std::vector<std::pair<const SceneObject*, WorldBox>> rows;
    const WorldBox* find(const SceneObject* o) const {
      for (const auto& [k, box] : rows) {
        if (k == o) return &box;
      }
      return nullptr;
    }
    void set(const SceneObject* o, const WorldBox& box) {
      for (auto& [k, b] : rows) {
        if (k == o) {
          b = box;
          return;
        }
      }
      rows.emplace_back(o, box);
    }
  };
  ClipTable content_clips_;   // the content and below
  ClipTable viewport_clips_;  // below the scroll view
};

// The engine's frame list; every engine built by add_engine_services has one.
FrameList& frame_list(Engine& engine);

}  // namespace engine
