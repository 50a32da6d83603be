/*
 * Walks the scene's objects and turns their components into two sorted lists, one of drawings and
 * one of what takes a press. A build first gathers the clips of masks and scroll views, then
 * visits the objects, which append entries to unsorted lists and their shapes and dots to shared
 * pools, and last sorts the entries and points their spans into the pools. That order matters:
 * visiting reads the clip tables, and the pools may move in memory until the walk is over. Press
 * areas are cached between builds, while world matrices are kept for one build only. Without
 * sprite shapes only the objects that can take or block a press are visited.
 */
#include "platform/render/frame_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/step_failure.h"
#include "platform/particles/particle_emitter.h"
#include "platform/render/guiding_hand.h"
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

// Rectangles that do not meet give a box of no width or height instead of an inverted one: x from
// 0 to 2 and from 5 to 8 give lo 5 and hi 2, which becomes 5 to 5.
std::optional<WorldBox> intersect(const std::optional<WorldBox>& a, const std::optional<WorldBox>& b) {
  if (!a) return b;
  if (!b) return a;
  const Vec2 lo{std::max(a->min.x, b->min.x), std::max(a->min.y, b->min.y)};
  const Vec2 hi{std::min(a->max.x, b->max.x), std::min(a->max.y, b->max.y)};
  return WorldBox{lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)}};
}

// Turns the four corners about the pivot and takes their extremes; the sign of the size is
// dropped. A 4 by 2 quad with a centred pivot, turned 90 degrees, gives a box 2 wide and 4 high.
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
  // A manifest entry without a positive scale counts as 100 pixels per unit, which also keeps the
  // division valid: 200 by 50 pixels become 2 by 0.5 units.
  const float ppu = info->pixels_per_unit > 0.0f ? info->pixels_per_unit : 100.0f;
  return SpriteShape{{info->width_px / ppu, info->height_px / ppu}, info->pivot, nullptr};
}

// An entry with an empty area holds no point, even inside its clip.
bool HitEntry::holds(const Vec2& p) const {
  if (clip && !clip->contains(p)) return false;
  return std::any_of(area.begin(), area.end(), [&](const WorldPart& part) { return part.contains(p); });
}

namespace {

// Projects p on the line and clamps to the ends: from (0,0) to (4,0), the point (6,3) gives 24/16
// = 1.5, clamped to 1, so the answer is (4,0). A segment of no length answers with a instead of
// dividing by zero.
Vec2 nearest_on_segment(const Vec2& a, const Vec2& b, const Vec2& p) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return {a.x + dx * t, a.y + dy * t};
}

// The inside test comes first, so what follows deals with a point outside the part. For a circle
// of radius 2 at the origin and p at (5,0), the nearest point is (2,0) and the distance 3.
std::optional<HitEntry::Nearest> nearest_of(const WorldPart& part, const Vec2& p) {
  if (part.contains(p)) return HitEntry::Nearest{p, 0.0f};
  if (part.circle) {
    const float dx = p.x - part.center.x, dy = p.y - part.center.y;
    const float d = std::hypot(dx, dy);
    return HitEntry::Nearest{{part.center.x + dx / d * part.radius, part.center.y + dy / d * part.radius},
                             d - part.radius};
  }
  // Fewer than three corners enclose nothing, so such a part offers no nearest point.
  if (part.count < 3) return std::nullopt;
  std::optional<HitEntry::Nearest> best;
  for (std::size_t i = 0; i < part.count; ++i) {
    // The modulo joins the last corner back to the first, closing the outline.
    const Vec2 q = nearest_on_segment(part.corners[i], part.corners[(i + 1) % part.count], p);
    const float d = std::hypot(p.x - q.x, p.y - q.y);
    if (!best || d < best->distance) best = HitEntry::Nearest{q, d};
  }
  return best;
}

}  // namespace

std::optional<HitEntry::Nearest> HitEntry::nearest(const Vec2& p) const {
  std::optional<Nearest> best;
  for (const WorldPart& part : area) {
    const auto n = nearest_of(part, p);
    // The comparison is strict, so of two parts equally near the earlier one is kept.
    if (n && (!best || n->distance < best->distance)) best = n;
  }
  return best;
}

namespace {

template <class T>
const T* as(const Component& c) {
  return SceneObject::is_kind<T>(c) ? static_cast<const T*>(&c) : nullptr;
}

Quad ui_quad(const UiRect& rect) {
  const UiPlacement p = ui_placement(rect);
  return {p.center, p.size, {0.5f, 0.5f}, p.rotation};
}

// A UI image that covers what lies behind it: one that shows (a see-through
// tint or an empty fill shows nothing) and is no guiding hand, which points at
// the very thing to press, nor one told to let presses through. A partly
// filled image covers its whole rectangle.
bool covers(const UiImage& image) {
  if (!image.is_live() || !image.presses || image.color.a <= 0.0f) return false;
  if (is_guiding_hand(image.sprite)) return false;
  return image.fill_method == FillMethod::None || image.fill_amount() > 0.0f;
}

// The part of an image shown; false when nothing shows.
bool image_fill(const UiImage& image, DrawItem& item) {
  // A horizontal fill of 0.25 shows the left quarter, {0.25, 1}; a radial one sets only the sweep.
  // An image without a fill method shows whatever its amount is.
  const float a = image.fill_amount();
  switch (image.fill_method) {
    case FillMethod::None: return true;
    case FillMethod::Horizontal: item.fill = {a, 1.0f}; break;
    case FillMethod::Vertical: item.fill = {1.0f, a}; break;
    case FillMethod::Radial: item.sweep = a; break;
  }
  return a > 0.0f;
}

// The nearest live scroll view at the object or above it, if that view takes
// presses itself (no button on its object).
ScrollView* scroll_view_around(SceneObject& object) {
  // The search ends at the first live view with a UiRect: if that one has a button the answer is
  // null, and views further up are not tried.
  for (SceneObject* p = &object; p; p = p->parent()) {
    if (ScrollView* sv = p->get<ScrollView>(); sv && sv->is_live() && p->get<UiRect>()) {
      return p->get<UiButton>() ? nullptr : sv;
    }
  }
  return nullptr;
}

}  // namespace

// Appends the world parts to parts_, from the cache when it still holds. The caller notes the size
// of parts_ before and after, which gives the entry its span.
void FrameList::add_area(const Component& owner, const UiRect* rect) {
  numbers_.clear();
  if (rect) {
    // Besides the transform, the size is the only thing the cached box of a UI element is made
    // from, so it is all that needs comparing.
    numbers_.insert(numbers_.end(), {rect->size.x, rect->size.y});
  } else if (!collider_numbers(owner, numbers_)) {
    add_world_parts(owner, world_of(owner.object()), sprites_, parts_);  // fitted to a sprite: made afresh
    return;
  }
  const SceneObject& o = owner.object();
  CachedArea& c = areas_[&owner];
  const std::uint64_t chain = o.chain_version();
  // The cache is keyed by address, so the serial tells a new component from an old one that lived
  // in the same place. The chain version stands for the transforms, and the numbers for the shape
  // itself.
  if (c.serial != owner.serial() || c.chain != chain || c.numbers != numbers_) {
    c.serial = owner.serial();
    c.chain = chain;
    c.numbers = numbers_;
    c.parts.clear();
    if (rect) {
      // A UI element keeps even a thin rectangle.
      add_world_box(world_of(o), {}, rect->size, c.parts, true);
    } else {
      add_world_parts(owner, world_of(o), sprites_, c.parts);
    }
  }
  // Marks the area as used in this build, before build() raises the counter. When the counter
  // reaches 600, areas used in that build hold 599 and stay, while those last seen at 598 or
  // earlier are dropped.
  c.seen = builds_;
  parts_.insert(parts_.end(), c.parts.begin(), c.parts.end());
}

// Recurses to the root and remembers each matrix on the way, so siblings share their parent's. The
// map is emptied at the start of a build; kept longer, it would place moved objects where they
// used to be.
Affine FrameList::world_of(const SceneObject& o) {
  if (auto it = worlds_.find(&o); it != worlds_.end()) return it->second;
  // As SceneObject::world_matrix makes it, each parent's once a build.
  const Affine local = Affine::trs(o.local_position(), o.local_rotation(), o.local_scale());
  const Affine world = o.parent() ? world_of(*o.parent()) * local : local;
  worlds_.emplace(&o, world);
  return world;
}

// The entries point at objects and into the pools, so they go together with both. With built_ off,
// the next call of items() or hits() builds anew.
void FrameList::clear() {
  areas_.clear();
  built_ = false;
  drawn_ = false;
  items_.clear();
  hits_.clear();
  parts_.clear();
  dots_.clear();
}

const std::vector<DrawItem>& FrameList::items(Engine& engine) {
  // A list built while nothing was drawn has no items, so it is built again once shapes have been
  // set. Without shapes the item list stays empty.
  if (!built_ || (!drawn_ && shapes_)) build(engine, shapes_);
  return items_;
}

const std::vector<HitEntry>& FrameList::hits(Engine& engine) {
  // The hit entries do not depend on shapes, so any finished build will do.
  if (!built_) build(engine, shapes_);
  return hits_;
}

// Must run before the objects are visited, since a mask or a scroll view can govern objects that
// come earlier in the walk.
void FrameList::collect_clips(Engine& engine, SpriteShapes* shapes) {
  mask_clips_.clear();
  content_clips_.rows.clear();
  viewport_clips_.rows.clear();
  // Masks govern drawings only: the hit entries do not need them.
  for (const SpriteMask* m : engine.components_of<SpriteMask>()) {
    if (!shapes) break;
    const SceneObject& o = m->object();
    if (!m->is_live() || m->is_gone() || !o.is_active_in_hierarchy()) continue;
    const Vec3 sc = o.world_scale();
    const Vec3 p = o.world_position();
    Quad q{{p.x, p.y}, {}, {0.5f, 0.5f}, o.world_euler().z};
    // A size set on the mask wins over its sprite's and is centred on the object. With neither a
    // size nor a known sprite the mask is passed over and clips nothing.
    if (!m->size.is_zero()) {
      q.size = {m->size.x * sc.x, m->size.y * sc.y};
    } else if (auto sp = shapes->shape(m->sprite, "SpriteMask", o)) {
      q.size = {sp->world_size.x * sc.x, sp->world_size.y * sc.y};
      q.pivot = sp->pivot;
    } else {
      continue;
    }
    // A turned mask clips by the upright box around it, not by its turned outline.
    const WorldBox area = bounds_of(q);
    for (std::size_t i = 0; i < m->clipped.size(); ++i) {
      if (const SpriteRenderer* r = m->clipped.get(i)) {
        auto it = mask_clips_.find(r);
        // A sprite listed by several masks is clipped to what they have in common.
        mask_clips_[r] = *intersect(it == mask_clips_.end() ? std::nullopt : std::optional(it->second), area);
      }
    }
  }
  for (const ScrollView* sv : engine.components_of<ScrollView>()) {
    const SceneObject& o = sv->object();
    if (!sv->is_live() || sv->is_gone() || !o.is_active_in_hierarchy()) continue;
    const UiRect* rect = o.get<UiRect>();
    const UiRect* content = sv->content.get();
    if (rect) {
      const UiWorldRect wr = ui_world_rect(*rect);
      const WorldBox area{wr.min, wr.max};
      viewport_clips_.set(&o, area);
      // The content is recorded by itself because the row also clips the content object, whereas a
      // viewport row clips only what lies below the view.
      if (content && !content->object().is_gone()) content_clips_.set(&content->object(), area);
    }
  }
}

// Only the object's own content row is read before climbing, so a scroll view is not clipped by
// its own viewport. Rows met on the way up are intersected, which makes nested views clip to their
// common part.
std::optional<WorldBox> FrameList::inherited_clip(const SceneObject& object) const {
  std::optional<WorldBox> clip;
  if (content_clips_.rows.empty() && viewport_clips_.rows.empty()) return clip;
  if (const WorldBox* box = content_clips_.find(&object)) clip = *box;
  for (const SceneObject* p = object.parent(); p; p = p->parent()) {
    if (const WorldBox* box = content_clips_.find(p)) clip = intersect(clip, *box);
    if (const WorldBox* box = viewport_clips_.find(p)) clip = intersect(clip, *box);
  }
  return clip;
}

// One pass over the components adds sprites and particles and notes the UI parts and colliders;
// these become entries afterwards, when it is known what else the object has.
void FrameList::visit(Engine& engine, SpriteShapes* shapes, SceneObject& object, std::uint64_t scene_place) {
  const UiRect* rect = nullptr;
  UiImage* image = nullptr;
  UiButton* button = nullptr;
  const UiText* text = nullptr;
  ScrollView* scroll = nullptr;
  // The outer optional says whether the clip has been worked out yet, the inner one whether there
  // is a clip at all. The parents are climbed at most once for an object, and only if something
  // needs it.
  std::optional<std::optional<WorldBox>> clip;
  auto clip_of = [&]() -> const std::optional<WorldBox>& {
    if (!clip) clip = inherited_clip(object);
    return *clip;
  };
  auto add_item = [&](DrawItem item) {
    item.clip = intersect(item.clip, clip_of());
    items_unsorted_.push_back(std::move(item));
    // The spans run parallel to the unsorted items, so each item needs one, even an empty one.
    // Particles extend theirs after adding their dots.
    item_spans_.push_back({dots_.size(), dots_.size()});
  };
  // Ties within one object go to its collider, in front of its control.
  static const void* const kRect = type_key<UiRect>();
  static const void* const kButton = type_key<UiButton>();
  static const void* const kImage = type_key<UiImage>();
  static const void* const kScroll = type_key<ScrollView>();
  static const void* const kSprite = type_key<SpriteRenderer>();
  const SpriteRenderer* first_sprite = nullptr;
  colliders_.clear();
  for (const auto& c : object.components()) {
    Component* comp = c.get();
    // By kind first: most components are of none that draws or takes a press.
    const void* kind = comp->type().key;
    const bool collider = is_collider_kind(kind);
    // Noted before the kind filter below, because a collider ranks by its sprite even when nothing
    // is drawn.
    if (kind == kSprite && !first_sprite && !comp->is_gone()) first_sprite = static_cast<const SpriteRenderer*>(comp);
    if (!shapes && !collider && kind != kRect && kind != kButton && kind != kImage && kind != kScroll) continue;
    if (comp->is_gone()) continue;
    if (collider) {
      if (comp->is_live()) colliders_.push_back(comp);
    } else if (const auto* ur = as<UiRect>(*comp)) {
      if (!rect) rect = ur;
    } else if (SceneObject::is_kind<UiButton>(*comp)) {
      // A disabled button only stops taking presses: its picture stays as it was.
      button = static_cast<UiButton*>(comp);
    } else if (!comp->is_live()) {
      // Placed after the rectangle and button cases, so those are noted even when not live.
      continue;
    } else if (const auto* r = as<SpriteRenderer>(*comp)) {
      if (!shapes || r->sprite.empty()) continue;
      const int layer = order_.layer(engine, r->sorting_layer, "SpriteRenderer", object);
      const auto sp = shapes->shape(r->sprite, "SpriteRenderer", object);
      if (!sp) continue;
      const Vec3 p = object.world_position();
      const Vec3 s = object.world_scale();
      DrawItem item;
      item.key = SortPlace{layer, r->order}.key(scene_place, kPictureSlot);
      item.component = r;
      item.quad = {{p.x, p.y}, {sp->world_size.x * s.x, sp->world_size.y * s.y}, sp->pivot, object.world_euler().z};
      item.art = sp->art;
      item.tint = r->color;
      item.flip_x = r->flip_x;
      if (auto m = mask_clips_.find(r); m != mask_clips_.end()) item.clip = m->second;
      add_item(std::move(item));
    } else if (const auto* e = as<ParticleEmitter>(*comp)) {
      if (!shapes || e->particles().empty()) continue;
      DrawItem item;
      item.key = SortPlace{order_.layer(engine, e->sorting_layer, "ParticleEmitter", object), 0}.key(scene_place,
                                                                                                     kParticlesSlot);
      item.kind = DrawKind::Particles;
      item.component = e;
      item.tint = e->color;
      item.dot_size = {e->size, e->size};
      // A sprite's dots keep its proportions; an unknown sprite draws round dots.
      if (!e->sprite.empty()) {
        if (auto sp = shapes->shape(e->sprite, "ParticleEmitter", object)) {
          const Vec2 ws = sp->world_size;
          item.art = sp->art;
          // The emitter's size is the dot's width: size 0.5 with a 2 by 1 sprite gives 0.5 by
          // 0.25. A sprite of no width falls back to a square.
          item.dot_size = {e->size, ws.x > 0.0f ? e->size * ws.y / ws.x : e->size};
        }
      }
      add_item(std::move(item));
      for (const Particle& pt : e->particles()) {
        // The share of life left: age 0.5 of 2 gives 0.75. A particle without a positive lifetime
        // gets 0, which avoids the division.
        const float life = pt.lifetime > 0.0f ? std::clamp(1.0f - pt.age / pt.lifetime, 0.0f, 1.0f) : 0.0f;
        dots_.push_back({{pt.position.x, pt.position.y}, life});
      }
      item_spans_.back().end = dots_.size();
    } else if (SceneObject::is_kind<UiImage>(*comp)) {
      image = static_cast<UiImage*>(comp);
    } else if (const auto* t = as<UiText>(*comp)) {
      text = t;
    } else if (SceneObject::is_kind<ScrollView>(*comp)) {
      scroll = static_cast<ScrollView*>(comp);
    }
  }
  if (!colliders_.empty()) {
    const auto& comps = object.components();
    // One component that marks a backdrop makes all the object's colliders part of it.
    const bool backdrop = std::any_of(comps.begin(), comps.end(), [](const auto& c) { return c->is_backdrop(); });
    const bool drawn = first_sprite && first_sprite->is_live() && !first_sprite->sprite.empty() &&
                       first_sprite->color.a > 0.0f;
    // Slot 1 sorts after the control's slot 0, so at the same layer and order the collider is in
    // front. The object's colliders share this key and keep their component order.
    const DrawKey key = order_.collider_place(engine, object, first_sprite).key(scene_place, 1);
    for (Component* comp : colliders_) {
      const std::size_t first = parts_.size();
      add_area(*comp, nullptr);
      hits_unsorted_.push_back({key, HitKind::Collider, &object, comp, nullptr, clip_of(), {}, backdrop, drawn});
      hit_spans_.push_back({first, parts_.size()});
    }
  }
  if (!rect) return;
  // Resolved at first use and shared by the hit entry and the drawings, so both get the same layer
  // and order.
  std::optional<SortPlace> place;
  auto key = [&](std::size_t slot) {
    if (!place) place = order_.ui_place(engine, object);
    return place->key(scene_place, slot);
  };

  // What takes a press, where the element is drawn: a button (disabled or
  // not), else a live scroll view, else a drawn image. The object's control,
  // if any, already covers the image's rectangle.
  HitEntry hit{{}, HitKind::Control, &object, nullptr, nullptr, {}, {}, false, true};
  if (button) {
    hit.component = button;
  } else if (scroll) {
    hit.component = hit.scroll = scroll;
  } else if (image && covers(*image) && rect->is_live()) {
    hit.kind = HitKind::Cover;
    hit.component = image;
    hit.scroll = scroll_view_around(object);
  }
  if (hit.component) {
    hit.key = key(0);
    hit.clip = clip_of();
    const std::size_t first = parts_.size();
    const Vec3 ws = object.world_scale();
    // A scale of zero on either axis leaves the area empty, but the entry is still listed.
    if (ws.x != 0.0f && ws.y != 0.0f) add_area(*rect, rect);
    hits_unsorted_.push_back(hit);
    hit_spans_.push_back({first, parts_.size()});
  }

  // From here on it is drawing only; the hit entry above was added whether or not there are
  // shapes.
  if (!shapes || !rect->is_live()) return;
  const bool button_drawn = button && !button->sprite.empty();
  const bool text_drawn = text && !text->text.empty();
  if (!(image || button_drawn || text_drawn)) return;
  const Quad quad = ui_quad(*rect);
  auto ui_item = [&](DrawKind kind, const Component& comp, std::size_t slot, const std::string& picture,
                     const char* what) -> std::optional<DrawItem> {
    DrawItem item;
    item.key = key(slot);
    item.kind = kind;
    item.component = &comp;
    item.quad = quad;
    if (!picture.empty()) {
      const auto sp = shapes->shape(picture, what, object);
      // An unknown sprite drops the drawing, while an empty name keeps it as an item without art.
      if (!sp) return std::nullopt;
      item.art = sp->art;
    }
    return item;
  };
  if (image) {
    if (auto item = ui_item(DrawKind::Image, *image, kPictureSlot, image->sprite, "UiImage")) {
      item->tint = image->color;
      if (image_fill(*image, *item)) add_item(std::move(*item));
    }
  }
  if (button_drawn) {
    if (auto item = ui_item(DrawKind::ButtonPicture, *button, kButtonSlot, button->sprite, "UiButton")) {
      add_item(std::move(*item));
    }
  }
  if (text_drawn) {
    // Dereferenced without a check because an empty picture name always yields an item.
    DrawItem item = *ui_item(DrawKind::Text, *text, kTextSlot, {}, "UiText");
    item.tint = text->color;
    item.text = text->text;
    // Uses the height of the scale without its sign: a font size of 0.5 under a scale of -2 gives
    // 1.
    item.text_size = text->font_size * std::fabs(object.world_scale().y);
    add_item(std::move(item));
  }
}

void FrameList::build(Engine& engine, SpriteShapes* shapes) {
  items_unsorted_.clear();
  hits_unsorted_.clear();
  item_spans_.clear();
  hit_spans_.clear();
  parts_.clear();
  dots_.clear();
  worlds_.clear();
  if (!sprites_) sprites_ = sprite_assets(engine);  // a service for the engine's whole life
  collect_clips(engine, shapes);
  // Objects sort by creation, which is their order in Engine::objects().
  if (shapes) {
    for (const auto& o : engine.objects()) {
      if (o->is_active_in_hierarchy()) visit(engine, shapes, *o, o->serial());
    }
  } else {
    // Nothing draws: only the objects with a kind that takes or blocks a press.
    pressable_.clear();
    // Each kind's list is in scene order already: merged, not sorted.
    auto gather = [&](const void* kind, auto&& wanted) {
      // What lies before mid is already merged and what follows is this kind's run, so one merge
      // by serial keeps the whole list in scene order.
      const std::size_t mid = pressable_.size();
      for (const ComponentIndex::Entry& e : engine.components_of_kind(kind)) {
        if (wanted(*e.component)) pressable_.push_back({e.object_serial, &e.component->object()});
      }
      merged_.clear();
      std::merge(pressable_.begin(), pressable_.begin() + static_cast<std::ptrdiff_t>(mid),
                 pressable_.begin() + static_cast<std::ptrdiff_t>(mid), pressable_.end(), std::back_inserter(merged_));
      pressable_.swap(merged_);
    };
    auto live = [](const Component& c) { return c.is_live(); };
    for (const void* kind : collider_kinds()) gather(kind, live);
    gather(type_key<ScrollView>(), live);
    // A disabled button still covers what lies behind it.
    gather(type_key<UiButton>(), [](const Component& c) { return !c.is_gone(); });
    gather(type_key<UiImage>(), [](const Component& c) { return covers(static_cast<const UiImage&>(c)); });
    // An object with two colliders, or a button and an image, was gathered more than once. Its
    // copies are neighbours after the merges; left in, they would have it visited twice and its
    // entries doubled.
    pressable_.erase(std::unique(pressable_.begin(), pressable_.end()), pressable_.end());
    for (const auto& [serial, o] : pressable_) {
      if (o->is_active_in_hierarchy()) visit(engine, shapes, *o, serial);
    }
  }
  finish();
  // Forget the areas of things gone, now and then.
  if (++builds_ % 600 == 0) std::erase_if(areas_, [&](const auto& b) { return b.second.seen + 1 < builds_; });
  built_ = true;
  drawn_ = shapes != nullptr;
}

void FrameList::finish() {
  // Sorts indices instead of entries, so that each index still finds its span in walk order. Keys
  // B, A, A give the indices 1, 2, 0.
  auto sorted_by_key = [&](const auto& entries) {
    sorted_.resize(entries.size());
    std::iota(sorted_.begin(), sorted_.end(), std::size_t{0});
    // Ties keep their walk order (an unstable sort on the pair needs no buffer).
    std::sort(sorted_.begin(), sorted_.end(), [&](std::size_t a, std::size_t b) {
      return entries[a].key < entries[b].key || (entries[a].key == entries[b].key && a < b);
    });
  };
  sorted_by_key(hits_unsorted_);
  hits_.clear();
  for (const std::size_t i : sorted_) {
    hits_.push_back(hits_unsorted_[i]);
    const Span s = hit_spans_[i];
    // Set only now because parts_ may have reallocated while it grew, leaving earlier pointers
    // dangling. The spans hold until the pool is next changed.
    hits_.back().area = std::span<const WorldPart>(parts_.data() + s.first, s.end - s.first);
  }
  sorted_by_key(items_unsorted_);
  items_.clear();
  for (const std::size_t i : sorted_) {
    items_.push_back(std::move(items_unsorted_[i]));
    const Span s = item_spans_[i];
    items_.back().dots = std::span<const ParticleDot>(dots_.data() + s.first, s.end - s.first);
  }
}

FrameList& frame_list(Engine& engine) {
  FrameList* list = engine.service<FrameList>();
  // Callers get a reference without checking, so an engine without the service ends in an
  // exception here.
  if (!list) throw StepFailure("the engine has no frame list");
  return *list;
}

}  // namespace engine
