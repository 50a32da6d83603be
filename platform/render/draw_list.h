#pragma once
// The frame's drawing as one list, back to front: what the painter turns into
// drawing calls and what the pointer's hit test reads frontmost first, so
// both follow one order (draw_order.h). An object's drawings come in a fixed
// order within its place: its sprite or UI image, its button's picture, its
// text, then its particles.
//
// Clips are world rectangles: what the scroll views above an item (or its
// being their content) leave visible, and for a sprite also the masks that
// govern it. Hit entries are the things that take or block a press, drawn or
// not: every collider, every button (a disabled one still covers what lies
// behind it) and every live scroll view with a UiRect below a canvas; and,
// drawn, every UI image that shows on a canvas (a card or a panel): the thing
// a child touches is the thing that answers, never what lies behind it. An
// image with a see-through tint or an empty fill does not cover, nor does a
// guiding hand ("ui/hand" pictures, as sprites or UI images): it points at
// what to press. Sprites never cover.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/math.h"
#include "platform/render/draw_order.h"

namespace engine {

class Component;
class Engine;
class SceneObject;
class ScrollView;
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

struct DrawItem {
  DrawKey key;
  DrawKind kind = DrawKind::Sprite;
  // What is drawn; its own fields say the rest (fill, font size, particles).
  const Component* component = nullptr;
  const UiRect* rect = nullptr;  // UI items: the element's rectangle
  std::optional<WorldBox> clip;
  // Sprites: the sprite's rectangle; UI items: the element's rectangle.
  // Particles place themselves.
  Quad quad;
  std::string_view picture;   // the sprite's name; empty for a plain rectangle, a text or dot particles
  void* art = nullptr;  // sprites: from SpriteShapes
  Color tint;
  bool flip_x = false;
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
  const UiRect* rect = nullptr;  // controls and covers: the rectangle that takes the press
  // Set when a scroll view itself takes the press (no button on its object);
  // for a cover, the scroll view it lies in, if any.
  ScrollView* scroll = nullptr;
  std::optional<WorldBox> clip;
};

class DrawList {
 public:
  // The drawings of the objects active in the hierarchy, sorted back to front.
  // An unknown sorting layer is reported once (naming the object and field)
  // and drawn on "Default".
  void build(Engine& engine, SpriteShapes& shapes);
  const std::vector<DrawItem>& items() const { return items_; }

  // What takes or blocks a press, sorted back to front; built at the press,
  // since the world a press meets is the one of that moment.
  void build_hits(Engine& engine);
  const std::vector<HitEntry>& hits() const { return hits_; }

 private:
  // What scroll views above the object (or its being a content) clip it to.
  std::optional<WorldBox> inherited_clip(const SceneObject& object) const;
  void collect_clips(Engine& engine, SpriteShapes* shapes);
  void visit(Engine& engine, SpriteShapes& shapes, const SceneObject& object, std::size_t scene_index);
  int layer_index(Engine& engine, const std::string& name, const char* kind, const SceneObject& object);

  std::vector<DrawItem> items_;
  std::vector<HitEntry> hits_;
  int ui_layer_ = 0;
  std::map<const SpriteRenderer*, WorldBox> mask_clips_;
  std::map<const SceneObject*, WorldBox> content_clips_;   // the content and below
  std::map<const SceneObject*, WorldBox> viewport_clips_;  // below the scroll view
  std::set<std::string> reported_;
};

}  // namespace engine
