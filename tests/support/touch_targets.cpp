/*
 * Measures where the pressable things of a running scene lie on the picture and what lies over or
 * under them. touch_targets collects rectangles, clipped to the scroll views around them;
 * CoverCheck then samples such a rectangle on a grid, takes each sample back to the world, and
 * asks both the pictures' opacity and the pointer's hit test. Drawing and pressing are counted
 * apart, because an item can hide a target without taking its presses, or take them without
 * showing. Opacity is read from the sprite files and kept in the CoverCheck, so one instance can
 * serve many targets cheaply.
 */
#include "tests/support/touch_targets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "flow/adult_gate.h"
#include "interaction/drag.h"
#include "interaction/drag_script2.h"
#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/platform_services.h"
#include "platform/view/camera.h"
#include "platform/view/screen_area.h"
#include "platform/render/draw_order.h"
#include "platform/render/guiding_hand.h"
#include "platform/view/sprite_assets.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace taxi_test {

namespace {

// Controls meant for the grown-ups, by object name, each with its reason.
// The links (rate, more games, privacy) and the consent panel's buttons carry
// an AdultGate in their data instead.
const std::map<std::string, std::string>& parent_controls() {
  // Matched by exact object name: a control renamed in the scene data loses its reason here and
  // counts as a child's, unless it carries an AdultGate.
  static const std::map<std::string, std::string> list = {
      {"GateClose", "closes the grown-ups' check"},
      {"GateKey1", "a key of the grown-ups' check"},
      {"GateKey2", "a key of the grown-ups' check"},
      {"GateKey3", "a key of the grown-ups' check"},
      {"GateKey4", "a key of the grown-ups' check"},
      {"GateKey5", "a key of the grown-ups' check"},
      {"GateKey6", "a key of the grown-ups' check"},
      {"GateKey7", "a key of the grown-ups' check"},
      {"GateKey8", "a key of the grown-ups' check"},
      {"GateKey9", "a key of the grown-ups' check"},
      {"GatePanel", "the grown-ups' check's backdrop, which only closes it"},
      {"CornerPanel", "the parents' corner's backdrop, opened only behind the grown-ups' check"},
      {"CornerClose", "closes the parents' corner"},
      {"CornerCalm", "the parents' corner's calm-motion switch"},
      {"CornerTaps", "the parents' corner's switch for play by taps alone"},
      {"CornerMusicSofter", "a step down of the parents' corner's music volume"},
      {"CornerMusicLouder", "a step up of the parents' corner's music volume"},
      {"CornerEffectsSofter", "a step down of the parents' corner's effects volume"},
      {"CornerEffectsLouder", "a step up of the parents' corner's effects volume"},
      {"CornerVoiceSofter", "a step down of the parents' corner's voice volume"},
      {"CornerVoiceLouder", "a step up of the parents' corner's voice volume"},
      {"CornerWindDownShorter", "a shorter wind-down timer in the parents' corner"},
      {"CornerWindDownLonger", "a longer wind-down timer in the parents' corner"},
  };
  return list;
}

// Buttons that open over the scene on purpose: the pictures they lie over are
// meant to be hidden while they are up.
bool is_overlay(const engine::SceneObject& o) {
  // Only the names are tested; the texts record why each is listed. In covers() a listed button
  // gets no `under` entries, while items in front of it are still counted.
  static const std::map<std::string, std::string> list = {
      {"RefillPanel", "the empty tank's refill card, up over the road until tapped"},
      {"ExitPanel", "the leave-the-game question, over the menu until answered"},
      {"GatePanel", "the grown-ups' check, over the scene until closed"},
      {"CornerPanel", "the parents' corner, over the scene until closed"},
  };
  return list.count(o.name()) > 0;
}

bool has_actions(const engine::UiButton& b) {
  return !b.on_click.empty() || !b.on_press.empty() || !b.on_release.empty();
}

bool is_within(const engine::SceneObject& o, const engine::SceneObject* root) {
  // The walk starts at the object itself, so an object is within itself. A null root matches
  // nothing.
  for (const engine::SceneObject* p = &o; p; p = p->parent()) {
    if (p == root) return true;
  }
  return false;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const float l = std::max(a.left, b.left), r = std::min(a.right(), b.right());
  const float bo = std::max(a.bottom, b.bottom), t = std::min(a.top(), b.top());
  // Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give
  // left 20, right 10, width 0. Callers test the size to see whether anything is left.
  return {l, bo, std::max(0.0f, r - l), std::max(0.0f, t - bo)};
}

// The tool's box collider through its object's transform.
PixelRect box_rect(const engine::Camera& cam, const engine::SceneObject& o, const engine::BoxCollider& box) {
  const engine::Affine m = o.world_matrix();
  const float hx = box.size.x / 2, hy = box.size.y / 2;
  engine::Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  // Each corner goes through the transform, since rotation can make any of them the outermost. The
  // result is the upright box around the turned one: a 2 by 2 square turned by 45 degrees measures
  // about 2.83 each way.
  for (const engine::Vec2 c : {engine::Vec2{-hx, -hy}, engine::Vec2{hx, -hy}, engine::Vec2{hx, hy}, engine::Vec2{-hx, hy}}) {
    const engine::Vec3 w = m.apply({box.center.x + c.x, box.center.y + c.y, 0.0f});
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return pixel_rect(cam, lo, hi);
}

// What a drawn item shows, in its object's own space.
struct Drawn {
  const engine::SceneObject* object = nullptr;
  std::string sprite;  // empty: a plain coloured rectangle
  // The local box places a world point exactly on the picture even when the object is turned; the
  // upright `bounds` only limits where to look.
  engine::Vec2 local_min, local_max;
  bool flip_x = false;
  float opacity = 1;
  PixelRect bounds;
  // Not set by drawn_item; covers() fills it in, being the only user that compares depth.
  engine::DrawKey key;
};

// Gives nothing for an object that shows no picture of its own. A sprite renderer is tried first,
// then a UiRect under a canvas, where a live image goes before the button's own sprite. The
// object's children are not looked at.
std::optional<Drawn> drawn_item(engine::Engine& e, const engine::Camera& cam, const engine::SceneObject& o) {
  Drawn d;
  d.object = &o;
  auto bounds_of = [&](const engine::Vec2& lo, const engine::Vec2& hi) {
    const engine::Affine m = o.world_matrix();
    engine::Vec2 a{INFINITY, INFINITY}, b{-INFINITY, -INFINITY};
    for (const engine::Vec2 c : {lo, engine::Vec2{hi.x, lo.y}, hi, engine::Vec2{lo.x, hi.y}}) {
      const engine::Vec3 w = m.apply({c.x, c.y, 0.0f});
      a = {std::min(a.x, w.x), std::min(a.y, w.y)};
      b = {std::max(b.x, w.x), std::max(b.y, w.y)};
    }
    return pixel_rect(cam, a, b);
  };
  if (const auto* r = o.get<engine::SpriteRenderer>(); r && r->is_live() && !r->sprite.empty()) {
    const engine::SpriteAssets* assets = engine::sprite_assets(e);
    const auto local = assets ? assets->local_bounds(*r) : std::nullopt;
    // Without bounds for the sprite its place is unknown, so it is left out rather than guessed.
    if (!local) return std::nullopt;
    d.sprite = r->sprite;
    d.local_min = local->min;
    d.local_max = local->max;
    d.flip_x = r->flip_x;
    d.opacity = r->color.a;
  } else if (const auto* rect = o.get<engine::UiRect>(); rect && engine::canvas_of(o)) {
    const auto* image = o.get<engine::UiImage>();
    const auto* button = o.get<engine::UiButton>();
    if (image && image->is_live()) {
      // An image may have an empty sprite and is then a plain rectangle, whereas a button without
      // a sprite name draws nothing here.
      d.sprite = image->sprite;
      d.opacity = image->color.a;
    } else if (button && !button->is_gone() && !button->sprite.empty()) {
      d.sprite = button->sprite;
    } else {
      return std::nullopt;
    }
    // A UI rectangle is centred on its object's origin, so a 200 by 80 one runs from (-100, -40)
    // to (100, 40).
    d.local_min = {-rect->size.x / 2, -rect->size.y / 2};
    d.local_max = {rect->size.x / 2, rect->size.y / 2};
  } else {
    return std::nullopt;
  }
  // Drops only what is nearly invisible. An item of opacity 0.4 gets past this, yet drawn_at never
  // finds it showing, because its product stays below 0.5.
  if (d.opacity <= 0.05f) return std::nullopt;
  d.bounds = bounds_of(d.local_min, d.local_max);
  return d;
}

// Whether the item's picture shows at the world point, by the picture's
// opacity there (`alpha` reads it).
template <class Alpha>
bool drawn_at(const Drawn& d, const engine::Vec3& w, Alpha&& alpha) {
  // The point is taken into the object's own space, so turned and scaled pictures need no special
  // case. Fractions run from the top left, as picture rows do: with local y from -1 to 1, a point
  // at 0.5 gives fy = (1 - 0.5) / 2 = 0.25.
  const engine::Vec3 l = d.object->inverse_transform_point(w);
  const float fx = (l.x - d.local_min.x) / (d.local_max.x - d.local_min.x);
  const float fy = (d.local_max.y - l.y) / (d.local_max.y - d.local_min.y);
  // Written as a negated range test so that a NaN from a picture of zero size is refused too.
  if (!(fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1)) return false;
  // A flipped picture is read mirrored: a point 0.2 across takes its opacity from 0.8.
  const float a = d.sprite.empty() ? 1.0f : alpha(d.sprite, d.flip_x ? 1 - fx : fx, fy);
  // Picture and tint opacity multiply: 0.8 in the file under a tint of 0.6 gives 0.48, which does
  // not count as showing.
  return a * d.opacity >= 0.5f;
}

}  // namespace

PixelRect pixel_rect(const engine::Camera& cam, const engine::Vec2& world_min, const engine::Vec2& world_max) {
  const engine::Vec3 a = cam.world_to_screen({world_min.x, world_min.y, 0});
  const engine::Vec3 b = cam.world_to_screen({world_max.x, world_max.y, 0});
  // The minimum and the absolute difference keep the size from going negative whichever way the
  // camera maps the two corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::string parent_control_reason(const engine::SceneObject& o) {
  // The gate is asked before the list, so its reason wins for an object that has both.
  if (o.has<AdultGate>()) return "its AdultGate asks a grown-up first";
  const auto& list = parent_controls();
  const auto it = list.find(o.name());
  return it == list.end() ? std::string() : it->second;
}

std::vector<TouchTarget> touch_targets(engine::Engine& e) {
  std::vector<TouchTarget> out;
  const engine::Camera* cam = engine::Camera::main(e);
  // Without a main camera nothing can be placed in pixels, so the list is empty.
  if (!cam) return out;
  for (const auto& o : e.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    std::optional<PixelRect> rect;
    const auto* b = o->get<engine::UiButton>();
    const auto* ui = o->get<engine::UiRect>();
    // A button needs a canvas as well as a UiRect, because its world rectangle is worked out
    // through the canvas.
    if (b && b->is_live() && ui && has_actions(*b) && engine::canvas_of(*o)) {
      const engine::UiWorldRect w = engine::ui_world_rect(*ui);
      rect = pixel_rect(*cam, w.min, w.max);
    }
    const auto* box = o->get<engine::BoxCollider>();
    const bool tool = (o->get<Drag>() && o->get<Drag>()->is_live()) ||
                      (o->get<DragScript2>() && o->get<DragScript2>()->is_live());
    // The collider is used only when no button rectangle was found, so an object that is both is
    // measured as a button and listed once.
    if (!rect && tool && box && box->is_live()) rect = box_rect(*cam, *o, *box);
    if (!rect) continue;
    TouchTarget t;
    // Borrowed from the engine: the target is usable only while the engine keeps this object.
    t.object = o.get();
    t.rect = t.in_view = *rect;
    t.parent_reason = parent_control_reason(*o);
    // An entry of a scroll view is on show (and takes presses) only inside the view.
    for (const engine::SceneObject* p = o->parent(); p; p = p->parent()) {
      const auto* view = p->get<engine::ScrollView>();
      const auto* view_rect = p->get<engine::UiRect>();
      if (!view || !view->is_live() || !view_rect) continue;
      const engine::UiWorldRect v = engine::ui_world_rect(*view_rect);
      // Nested views clip in turn, so what remains lies inside each of them.
      t.in_view = intersect(t.in_view, pixel_rect(*cam, v.min, v.max));
    }
    // Only scroll views count here. A target beyond the screen's edge is still in sight; covers()
    // clips to the screen itself.
    t.in_sight = t.in_view.width > 0 && t.in_view.height > 0;
    out.push_back(t);
  }
  return out;
}

// Owns one loaded picture. A null surface records a file that could not be read.
struct CoverCheck::Picture {
  SDL_Surface* surface = nullptr;
  ~Picture() {
    if (surface) SDL_FreeSurface(surface);
  }
};

PixelRect screen_rect(const engine::Engine& e) {
  const engine::ScreenArea a = engine::screen_area(e);
  return {a.left, a.bottom, a.width(), a.height()};
}

// Constructor and destructor stand here, after Picture is complete, because destroying the map's
// unique_ptrs needs the full type.
CoverCheck::CoverCheck() = default;
CoverCheck::~CoverCheck() = default;

float CoverCheck::alpha_at(const std::string& sprite, float u, float v) {
  auto& slot = pictures_[sprite];
  // The slot is filled before loading, so a file that fails is tried once and afterwards counts as
  // opaque without touching the disk.
  if (!slot) {
    slot = std::make_unique<Picture>();
    const std::filesystem::path dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets" / "sprites";
    const auto svg = dir / (sprite + ".svg");
    // An SVG is preferred when both kinds of file exist.
    const auto file = std::filesystem::exists(svg) ? svg : dir / (sprite + ".png");
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is what
      // makes px[3] below the alpha.
      slot->surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  SDL_Surface* s = slot->surface;
  if (!s) return 1.0f;  // a picture that cannot be read counts as drawn all over
  // The clamp matters at the far edge: in a picture 100 pixels wide, u = 1 gives column 100, which
  // becomes 99.
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(s->w)), 0, s->w - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(s->h)), 0, s->h - 1);
  // Rows are stepped by pitch, which may be larger than width times four.
  const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return px[3] / 255.0f;
}

// Sorts the drawn items into those in front, those behind and those holding the target, then
// counts samples for each. The fractions refer to the part of the target inside its scroll views
// and the screen, not to its full rectangle. `step` must be above zero, or the grid loops would
// not advance. No camera, or no visible part, gives an empty result with `reached` at 0.
Covers CoverCheck::covers(engine::Engine& e, const TouchTarget& target, float step) {
  Covers out;
  const engine::Camera* cam = engine::Camera::main(e);
  if (!cam || !target.in_sight) return out;
  const PixelRect area = intersect(target.in_view, screen_rect(e));
  if (area.width <= 0 || area.height <= 0) return out;

  engine::PointerSystem& pointer = engine::pointer(e);
  // While a press is down, the pressed object and its children are ignored, since they travel with
  // the finger.
  const engine::SceneObject* held = pointer.is_down() ? pointer.pressed_object() : nullptr;
  const auto& objects = e.objects();
  std::size_t target_index = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].get() == target.object) target_index = i;
  }
  engine::DrawOrder order;
  // The target's key comes from the same DrawOrder and the same list indices as the others' keys
  // below, so they can be compared.
  const engine::DrawKey target_key = order.collider_place(e, *target.object).key(target_index, 0);

  const bool button = target.object->has<engine::UiButton>();
  const int background = engine::sorting_layer_rank(e, "Background");
  const bool overlay = is_overlay(*target.object);
  std::vector<Drawn> front, behind, holders;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const engine::SceneObject& o = *objects[i];
    if (!o.is_active_in_hierarchy() || is_within(o, target.object) || (held && is_within(o, held))) continue;
    auto d = drawn_item(e, *cam, o);
    // A cheap test on the upright boxes; the exact shape is settled sample by sample.
    if (!d || !d->bounds.overlaps(area)) continue;
    if (engine::is_guiding_hand(d->sprite)) continue;  // a guiding hand points at the target on purpose
    d->key = order.collider_place(e, o).key(i, 0);
    if (is_within(*target.object, &o)) {
      // Ancestors are set apart whatever their draw key, so they are never reported as drawn over
      // or under the target.
      holders.push_back(*d);  // a panel the button sits on
    } else if (d->key > target_key) {
      front.push_back(*d);
    } else if (button && !overlay && d->key.layer != background) {
      // Tools and overlays never collect pictures here, and the Background layer is left out, so
      // `under` stays 0 for those.
      behind.push_back(*d);
    }
  }
  auto alpha = [this](const std::string& sprite, float u, float v) { return alpha_at(sprite, u, v); };

  // Keyed by object so that drawn, taken and under of one item end up in one Cover. An entry
  // appears only once a sample counts for it, so mere overlap of the boxes reports nothing.
  std::unordered_map<const engine::SceneObject*, Cover> found;
  int samples = 0;
  // Samples sit at the middle of their cells: with step 6, a width of 20 is sampled at 3, 9 and 15
  // from its edge.
  for (float sy = area.bottom + step / 2; sy < area.top(); sy += step) {
    for (float sx = area.left + step / 2; sx < area.right(); sx += step) {
      ++samples;
      const engine::Vec3 w = cam->screen_to_world({sx, sy, 0});
      for (const Drawn& d : front) {
        if (drawn_at(d, w, alpha)) found[d.object].drawn += 1;
      }
      // What a panel holding the button hides is not under the button.
      std::optional<engine::DrawKey> holder;
      // Finds the frontmost holder that shows at this very sample; where a panel is see-through it
      // hides nothing.
      for (const Drawn& d : holders) {
        if (drawn_at(d, w, alpha) && (!holder || *holder < d.key)) holder = d.key;
      }
      for (const Drawn& d : behind) {
        // Counts only pictures between the holder and the button. With draw places 3, 5 and 9 for
        // picture, panel and button, the panel hides the picture; at place 7 it would count.
        if ((!holder || *holder < d.key) && drawn_at(d, w, alpha)) found[d.object].under += 1;
      }
      const engine::SceneObject* hit = pointer.hit_test(e, {w.x, w.y});
      // Only a hit on the target itself is `reached`. A hit on one of its children or on the held
      // object counts neither as reached nor as taken, and a press may hit nothing, so the
      // fractions need not add up to 1.
      if (hit && hit == target.object) {
        out.reached += 1;
      } else if (hit && !is_within(*hit, target.object) && !(held && is_within(*hit, held))) {
        found[hit].taken += 1;
      }
    }
  }
  for (auto& [item, c] : found) {
    c.item = item;
    // Counts become fractions of all samples: 30 of 120 gives 0.25.
    c.drawn /= static_cast<float>(samples);
    c.taken /= static_cast<float>(samples);
    c.under /= static_cast<float>(samples);
    out.items.push_back(c);
  }
  out.reached /= static_cast<float>(samples);
  // The hash map has no dependable order; sorting by name keeps reports steady, except among items
  // sharing a name.
  std::sort(out.items.begin(), out.items.end(), [](const Cover& a, const Cover& b) { return a.item->name() < b.item->name(); });
  return out;
}

// Does not consult the draw order: the caller decides which of the two is on top. Only samples
// where the lower picture itself shows are counted, so its see-through parts do not dilute the
// result: 50 covered of 200 shown gives 0.25.
float CoverCheck::picture_covered(engine::Engine& e, const engine::SceneObject& under, const engine::SceneObject& over,
                                  float step) {
  const engine::Camera* cam = engine::Camera::main(e);
  if (!cam || !under.is_active_in_hierarchy() || !over.is_active_in_hierarchy()) return 0;
  const auto below = drawn_item(e, *cam, under);
  const auto above = drawn_item(e, *cam, over);
  if (!below || !above) return 0;
  auto alpha = [this](const std::string& sprite, float u, float v) { return alpha_at(sprite, u, v); };
  int shown = 0, covered = 0;
  const PixelRect& area = below->bounds;
  for (float sy = area.bottom + step / 2; sy < area.top(); sy += step) {
    for (float sx = area.left + step / 2; sx < area.right(); sx += step) {
      const engine::Vec3 w = cam->screen_to_world({sx, sy, 0});
      if (!drawn_at(*below, w, alpha)) continue;
      ++shown;
      if (drawn_at(*above, w, alpha)) ++covered;
    }
  }
  // A lower picture that shows at no sample gives 0 instead of a division by zero.
  return shown ? static_cast<float>(covered) / static_cast<float>(shown) : 0;
}

PixelRect CoverCheck::seen_rect(engine::Engine& e, const engine::SceneObject& o, float step) {
  const engine::Camera* cam = engine::Camera::main(e);
  if (!cam || !o.is_active_in_hierarchy()) return {};
  auto alpha = [this](const std::string& sprite, float u, float v) { return alpha_at(sprite, u, v); };
  float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  std::vector<const engine::SceneObject*> parts{&o};
  // The list grows while it is walked, hence the index instead of iterators. An inactive child is
  // not added, which leaves out everything below it as well.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (const engine::SceneObject* child : parts[i]->children()) {
      if (child->is_active_in_hierarchy()) parts.push_back(child);
    }
    const auto d = drawn_item(e, *cam, *parts[i]);
    // The children are already queued by now, so a parent without a picture still has them
    // measured.
    if (!d) continue;
    for (float sy = d->bounds.bottom + step / 2; sy < d->bounds.top(); sy += step) {
      for (float sx = d->bounds.left + step / 2; sx < d->bounds.right(); sx += step) {
        if (!drawn_at(*d, cam->screen_to_world({sx, sy, 0}), alpha)) continue;
        // Each sample stands for its whole cell, so the box reaches half a step past it: with step
        // 2, a single showing sample at x = 11 gives 10 to 12.
        left = std::min(left, sx - step / 2);
        right = std::max(right, sx + step / 2);
        bottom = std::min(bottom, sy - step / 2);
        top = std::max(top, sy + step / 2);
      }
    }
  }
  // The bounds are still at their infinite start values, so no sample showed.
  if (left > right) return {};
  return {left, bottom, right - left, top - bottom};
}

bool Covers::hidden() const {
  constexpr float kWhole = 0.98f;
  // One item must cover the target alone; two covering half each do not hide it. The 2% of slack
  // allows for stray samples: drawn 0.99 with reached 0.01 is hidden, with reached 0.05 it is not.
  // With no items the answer is false.
  return reached <= 1 - kWhole && std::any_of(items.begin(), items.end(), [](const Cover& c) { return c.drawn >= kWhole; });
}

}  // namespace taxi_test
