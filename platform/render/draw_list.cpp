/*
 * Builds two separate lists from the scene, drawings and hit entries, each sorted back to front by
 * its DrawKey. Both builds first run collect_clips(), which fills the clip maps that
 * inherited_clip() reads, and then walk the engine's objects in scene order. visit() turns one
 * object's components into draw items, while build_hits() makes its entries in place, ranked
 * through draw_key(). Entries hold raw pointers into the scene, so a list must be built again once
 * objects or components go away.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_shape.h"
#include "platform/render/sprite_mask.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

// Boxes that do not meet give a box of no size, not an empty optional, since that would mean
// unclipped. With x from 0 to 2 and from 5 to 6, lo is 5 and hi is 2, so the result runs from 5 to
// 5.
std::optional<WorldBox> intersect(const std::optional<WorldBox>& a, const std::optional<WorldBox>& b) {
  if (!a) return b;
  if (!b) return a;
  const Vec2 lo{std::max(a->min.x, b->min.x), std::max(a->min.y, b->min.y)};
  const Vec2 hi{std::min(a->max.x, b->max.x), std::min(a->max.y, b->max.y)};
  return WorldBox{lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)}};
}

// Turns the four corners about the pivot and takes their extremes. Only the size's magnitude
// counts, so a negative scale does not move the box. A 2 by 1 quad with a centred pivot at the
// origin, turned 90 degrees, gives (-0.5, -1) to (0.5, 1).
WorldBox bounds_of(const Quad& q) {
  const float w = std::fabs(q.size.x), h = std::fabs(q.size.y);
  const float rad = q.rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  WorldBox b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const auto& [fx, fy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}) {
    const float lx = (fx - q.pivot.x) * w, ly = (fy - q.pivot.y) * h;
    const float x = q.at.x + lx * c - ly * s, y = q.at.y + lx * s + ly * c;
    b.min = {std::min(b.min.x, x), std::min(b.min.y, y)};
    b.max = {std::max(b.max.x, x), std::max(b.max.y, y)};
  }
  return b;
}

std::optional<SpriteShape> ManifestShapes::shape(const std::string& name, std::string_view, const SceneObject&) {
  const SpriteAssets* assets = sprite_assets(engine_);
  const SpriteInfo* info = assets ? assets->find(name) : nullptr;
  if (!info) return std::nullopt;
  // A pixel density of zero or less counts as 100, which also keeps the division valid: 200 pixels
  // then make 2 world units.
  const float ppu = info->pixels_per_unit > 0.0f ? info->pixels_per_unit : 100.0f;
  return SpriteShape{{info->width_px / ppu, info->height_px / ppu}, info->pivot, nullptr};
}

namespace {

// The placement gives the rectangle's centre, so the pivot is fixed at one half whatever pivot the
// element itself has.
Quad ui_quad(const UiRect& rect) {
  const UiPlacement p = ui_placement(rect);
  return {p.center, p.size, {0.5f, 0.5f}, p.rotation};
}

bool is_collider(const Component& c) {
  return dynamic_cast<const BoxCollider*>(&c) || dynamic_cast<const PhysicsShape*>(&c);
}

// A UI image that covers what lies behind it: one that shows (a see-through
// tint or an empty fill shows nothing) and is no guiding hand, which points at
// the very thing to press. A partly filled image covers its whole rectangle.
bool covers(const UiImage& image) {
  if (!image.is_live() || image.color.a <= 0.0f) return false;
  if (image.sprite.starts_with("ui/hand")) return false;
  return image.fill_method == FillMethod::None || image.fill_amount() > 0.0f;
}

// The nearest live scroll view at the object or above it, if that view takes
// presses itself (no button on its object).
ScrollView* scroll_view_around(SceneObject& object) {
  for (SceneObject* p = &object; p; p = p->parent()) {
    if (ScrollView* sv = p->get<ScrollView>(); sv && sv->is_live() && p->get<UiRect>()) {
      // The search ends at this view even when its object has a button: the answer is then null,
      // and no scroll view further out is tried.
      return p->get<UiButton>() ? nullptr : sv;
    }
  }
  return nullptr;
}

// Stable: an object's drawings that share a slot keep their component order.
template <class Entry>
void sort_back_to_front(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

}  // namespace

int DrawList::layer_index(Engine& engine, const std::string& name, const char* kind, const SceneObject& object) {
  const int i = engine.project().sorting_layer_index(name);
  if (i >= 0) return i;
  // reported_ is not cleared between builds, so a bad name is logged once in the list's lifetime,
  // for the first object met with it; other objects using the same name stay silent.
  if (reported_.insert("layer:" + name).second) {
    engine.log().error(std::string(kind) + " on object '" + object.name() + "', field 'sorting_layer': '" + name +
                       "' is not one of the sorting layers of " +
                       (engine.project().assets_dir / "project.json").string() + "; drawn on 'Default'");
  }
  return std::max(0, engine.project().sorting_layer_index("Default"));
}

// Must run before any inherited_clip() call of the same build, as it empties and refills all three
// maps. It covers every object up front because a mask or scroll view may clip objects that come
// earlier in the scene. Null `shapes` skips the masks.
void DrawList::collect_clips(Engine& engine, SpriteShapes* shapes) {
  mask_clips_.clear();
  content_clips_.clear();
  viewport_clips_.clear();
  for (const auto& o : engine.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    for (const auto& c : o->components()) {
      if (const auto* m = dynamic_cast<const SpriteMask*>(c.get()); m && m->is_live()) {
        // Masks govern drawings only: the hit entries do not need them.
        if (!shapes) continue;
        const Vec3 sc = o->world_scale();
        const Vec3 p = o->world_position();
        Quad q{{p.x, p.y}, {}, {0.5f, 0.5f}, o->world_euler().z};
        // A size set on the mask wins and keeps the centred pivot; otherwise the sprite supplies
        // both size and pivot. With neither, the mask clips nothing.
        if (!m->size.is_zero()) {
          q.size = {m->size.x * sc.x, m->size.y * sc.y};
        } else if (auto sp = shapes->shape(m->sprite, "SpriteMask", *o)) {
          q.size = {sp->world_size.x * sc.x, sp->world_size.y * sc.y};
          q.pivot = sp->pivot;
        } else {
          continue;
        }
        const WorldBox area = bounds_of(q);
        for (std::size_t i = 0; i < m->clipped.size(); ++i) {
          if (const SpriteRenderer* r = m->clipped.get(i)) {
            auto it = mask_clips_.find(r);
            // A sprite listed by several masks shows only where they all overlap. The first mask
            // finds no entry and stores its area as it is; the result always holds a box because
            // `area` is one.
            mask_clips_[r] = *intersect(it == mask_clips_.end() ? std::nullopt : std::optional(it->second), area);
          }
        }
      } else if (const auto* sv = dynamic_cast<const ScrollView*>(c.get()); sv && sv->is_live()) {
        const UiRect* rect = o->get<UiRect>();
        const UiRect* content = sv->content.get();
        if (rect) {
          const UiWorldRect wr = ui_world_rect(*rect);
          const WorldBox area{wr.min, wr.max};
          viewport_clips_[o.get()] = area;
          if (content && !content->object().is_gone()) content_clips_[&content->object()] = area;
        }
      }
    }
  }
}

// The object's own entry counts only if it is some view's content. Viewports are looked up from
// the parent onward, so a scroll view's own background is not cut by its own viewport, though an
// outer one still cuts it.
std::optional<WorldBox> DrawList::inherited_clip(const SceneObject& object) const {
  std::optional<WorldBox> clip;
  if (auto it = content_clips_.find(&object); it != content_clips_.end()) clip = it->second;
  for (const SceneObject* p = object.parent(); p; p = p->parent()) {
    if (auto it = content_clips_.find(p); it != content_clips_.end()) clip = intersect(clip, it->second);
    if (auto it = viewport_clips_.find(p); it != viewport_clips_.end()) clip = intersect(clip, it->second);
  }
  return clip;
}

// Sprites and particles become items at once. UI parts are only remembered during the loop,
// because the UiRect they need may come later in component order; if a kind occurs twice, the last
// one is drawn.
void DrawList::visit(Engine& engine, SpriteShapes& shapes, const SceneObject& object, std::size_t scene_index) {
  // Each object owns four consecutive numbers: scene index 3 gets 12 to 15, all below the 16 where
  // the next object starts.
  const std::size_t seq = scene_index * kSlotsPerObject;
  const UiRect* rect = nullptr;
  const UiImage* image = nullptr;
  const UiButton* button = nullptr;
  const UiText* text = nullptr;
  // The outer optional tells whether the clip was worked out yet, the inner one whether there is
  // any. The walk up the parents thus runs at most once per object, and not at all for one that
  // draws nothing.
  std::optional<std::optional<WorldBox>> clip;
  auto clip_of = [&]() -> const std::optional<WorldBox>& {
    if (!clip) clip = inherited_clip(object);
    return *clip;
  };
  for (const auto& c : object.components()) {
    const Component* comp = c.get();
    // A disabled button only stops taking presses: its picture stays as it was.
    const bool drawn = comp->is_live() || (!comp->is_gone() && dynamic_cast<const UiButton*>(comp));
    if (!drawn) continue;
    if (const auto* r = dynamic_cast<const SpriteRenderer*>(comp)) {
      if (r->sprite.empty()) continue;
      const int layer = layer_index(engine, r->sorting_layer, "SpriteRenderer", object);
      const auto sp = shapes.shape(r->sprite, "SpriteRenderer", object);
      if (!sp) continue;
      const Vec3 p = object.world_position();
      const Vec3 s = object.world_scale();
      DrawItem item;
      item.key = {layer, r->order, seq + kPictureSlot};
      item.component = r;
      item.clip = clip_of();
      item.quad = {{p.x, p.y}, {sp->world_size.x * s.x, sp->world_size.y * s.y}, sp->pivot, object.world_euler().z};
      // `picture` is a view of the component's own string, not a copy, so changing the sprite name
      // leaves the item stale until the next build.
      item.picture = r->sprite;
      item.art = sp->art;
      item.tint = r->color;
      item.flip_x = r->flip_x;
      // Mask clips belong to this one renderer, so they are added here and not in the clip shared
      // by the object's other drawings.
      if (auto m = mask_clips_.find(r); m != mask_clips_.end()) item.clip = intersect(item.clip, m->second);
      items_.push_back(item);
    } else if (const auto* e = dynamic_cast<const ParticleEmitter*>(comp)) {
      if (e->particles().empty()) continue;
      DrawItem item;
      item.key = {layer_index(engine, e->sorting_layer, "ParticleEmitter", object), 0, seq + kParticlesSlot};
      item.kind = DrawKind::Particles;
      item.component = e;
      item.clip = clip_of();
      item.picture = e->sprite;
      item.tint = e->color;
      items_.push_back(item);
    } else if (const auto* ur = dynamic_cast<const UiRect*>(comp)) {
      rect = ur;
    } else if (const auto* ui = dynamic_cast<const UiImage*>(comp)) {
      image = ui;
    } else if (const auto* b = dynamic_cast<const UiButton*>(comp)) {
      button = b;
    } else if (const auto* t = dynamic_cast<const UiText*>(comp)) {
      text = t;
    }
  }
  const bool button_drawn = button && !button->sprite.empty();
  const bool text_drawn = text && !text->text.empty();
  // An image counts even with an empty sprite name, which draws as a plain rectangle; a button
  // without a picture or a text without characters adds nothing.
  if (!rect || !(image || button_drawn || text_drawn)) return;
  // UI outside any live canvas draws on the "UI" layer.
  const Canvas* cv = canvas_of(object);
  const int layer = cv ? layer_index(engine, cv->sorting_layer, "Canvas", cv->object()) : ui_layer_;
  const std::int32_t order = cv ? cv->order : 0;
  const Quad quad = ui_quad(*rect);
  auto add = [&](DrawKind kind, const Component* comp, std::size_t slot, std::string_view picture, Color tint) {
    DrawItem item;
    item.key = {layer, order, seq + slot};
    item.kind = kind;
    item.component = comp;
    item.rect = rect;
    item.clip = clip_of();
    item.quad = quad;
    item.picture = picture;
    item.tint = tint;
    items_.push_back(item);
  };
  if (image) add(DrawKind::Image, image, kPictureSlot, image->sprite, image->color);
  if (button_drawn) add(DrawKind::ButtonPicture, button, kButtonSlot, button->sprite, Color{});
  if (text_drawn) add(DrawKind::Text, text, kTextSlot, {}, text->color);
}

void DrawList::build(Engine& engine, SpriteShapes& shapes) {
  items_.clear();
  const int ui = engine.project().sorting_layer_index("UI");
  // Without a "UI" layer the index is one past the last: with three layers, 0 to 2, it is 3, so
  // canvasless UI lands in front of them all.
  ui_layer_ = ui >= 0 ? ui : static_cast<int>(engine.project().sorting_layers.size());
  collect_clips(engine, &shapes);
  const auto& objects = engine.objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The index counts inactive objects too, so it stays the object's place in the whole scene,
    // the same number build_hits() passes to draw_key().
    if (objects[i]->is_active_in_hierarchy()) visit(engine, shapes, *objects[i], i);
  }
  sort_back_to_front(items_);
}

// Uses its own list and leaves items_ alone, but refills the shared clip maps, this time without
// mask areas.
void DrawList::build_hits(Engine& engine) {
  hits_.clear();
  collect_clips(engine, nullptr);
  const auto& objects = engine.objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SceneObject& o = *objects[i];
    if (!o.is_active_in_hierarchy()) continue;
    std::optional<std::optional<WorldBox>> clip;
    auto clip_of = [&]() -> const std::optional<WorldBox>& {
      if (!clip) clip = inherited_clip(o);
      return *clip;
    };
    // Ties within one object go to its collider, in front of its control.
    const DrawKey key = draw_key(engine, o, i);
    for (const auto& c : o.components()) {
      if (c->is_live() && is_collider(*c)) {
        // The key from draw_key() ends on slot 0, so adding 1 puts the collider just in front of a
        // control: for scene index 5 the control has 20, the collider 21, and the next object
        // starts at 24.
        hits_.push_back({{key.layer, key.order, key.seq + 1}, HitKind::Collider, &o, c.get(), nullptr, nullptr,
                         clip_of()});
      }
    }
    const UiRect* rect = o.get<UiRect>();
    if (!rect) continue;
    UiButton* button = o.get<UiButton>();
    ScrollView* scroll = o.get<ScrollView>();
    // A disabled button takes no press, but still covers what lies behind it.
    const bool takes_button = button && !button->is_gone();
    const bool takes_scroll = scroll && scroll->is_live();
    // Colliders were added above, so leaving here drops only the control or cover of an object
    // outside any canvas.
    if (!canvas_of(o)) continue;
    if (takes_button || takes_scroll) {
      // A button wins over a scroll view on the same object; `scroll` is then left null, so the
      // press goes to the button alone.
      Component* control = takes_button ? static_cast<Component*>(button) : scroll;
      hits_.push_back({key, HitKind::Control, &o, control, rect, takes_button ? nullptr : scroll, clip_of()});
      continue;
    }
    // The object's control, if any, already covers the image's rectangle.
    for (const auto& c : o.components()) {
      if (auto* image = dynamic_cast<UiImage*>(c.get()); image && covers(*image)) {
        hits_.push_back({key, HitKind::Cover, &o, image, rect, scroll_view_around(o), clip_of()});
        // One cover is enough, since all the object's images share its rectangle.
        break;
      }
    }
  }
  sort_back_to_front(hits_);
}

}  // namespace engine
