#include "platform/ui/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/view/camera.h"
#include "platform/view/screen_area.h"

namespace engine {

namespace {

// Moves each anchored element out with its edge of the screen, and grows each
// stretched one, by the part of the screen beyond the safe frame. A position
// or a size changed since the last layout was set in the frame's terms, and
// is moved or grown whole; one left as it was is moved by the change only.
void keep_edges(Engine& engine, float canvas_scale) {
  const ScreenArea area = screen_area(engine);
  const Vec2 margin{(area.width() - kReferenceWidth) * 0.5f, (area.height() - kReferenceHeight) * 0.5f};
  const bool wider = margin.x != 0.0f || margin.y != 0.0f;
  for (UiRect* rect : engine.components_of<UiRect>()) {
    const bool fitted = rect->anchor.x != 0.0f || rect->anchor.y != 0.0f || rect->stretch.x != 0.0f ||
                        rect->stretch.y != 0.0f;
    const bool moved = rect->edge_shift.x != 0.0f || rect->edge_shift.y != 0.0f || rect->edge_growth.x != 0.0f ||
                       rect->edge_growth.y != 0.0f;
    if (!(fitted && wider) && !moved) continue;
    if (!rect->is_live() || !canvas_of(rect->object())) continue;
    SceneObject& o = rect->object();
    // Canvas units into the parent's own units (the object's own scale, a
    // pulse or a glide, applies to the grown size as to the size).
    const Vec3 ps = o.parent() ? o.parent()->world_scale() : Vec3{1, 1, 1};
    const float to_local_x = canvas_scale * safe_reciprocal(ps.x), to_local_y = canvas_scale * safe_reciprocal(ps.y);
    const Vec3 shift{rect->anchor.x * margin.x * to_local_x, rect->anchor.y * margin.y * to_local_y, 0.0f};
    const Vec2 growth{rect->stretch.x * 2.0f * margin.x * to_local_x, rect->stretch.y * 2.0f * margin.y * to_local_y};
    const Vec3 p = o.local_position();
    const bool kept_place = p.x == rect->placed_at.x && p.y == rect->placed_at.y;
    const Vec3 frame_place = kept_place ? Vec3{p.x - rect->edge_shift.x, p.y - rect->edge_shift.y, p.z} : p;
    const bool kept_size = rect->size.x == rect->placed_size.x && rect->size.y == rect->placed_size.y;
    const Vec2 frame_size =
        kept_size ? Vec2{rect->size.x - rect->edge_growth.x, rect->size.y - rect->edge_growth.y} : rect->size;
    const Vec3 place{frame_place.x + shift.x, frame_place.y + shift.y, p.z};
    if (place.x != p.x || place.y != p.y) o.set_local_position(place);
    rect->set_size({frame_size.x + growth.x, frame_size.y + growth.y});
    rect->edge_shift = shift;
    rect->edge_growth = growth;
    rect->placed_at = o.local_position();
    rect->placed_size = rect->size;
  }
}

}  // namespace

void layout_canvases(Engine& engine) {
  const Camera* cam = Camera::main(engine);
  if (!cam) return;
  const Vec3 at = cam->object().world_position();
  const float k = 2.0f * cam->size / kReferenceHeight;
  for (Canvas* listed : engine.components_of<Canvas>()) {
    SceneObject* o = &listed->object();
    // An object's first canvas decides, as it does for its UI elements.
    if (!o->is_active_in_hierarchy() || o->get<Canvas>() != listed || !listed->is_live()) continue;
    o->set_world_position({at.x, at.y, o->world_position().z});
    const Vec3 ps = o->parent() ? o->parent()->world_scale() : Vec3{1, 1, 1};
    o->set_local_scale({k * safe_reciprocal(ps.x), k * safe_reciprocal(ps.y), k * safe_reciprocal(ps.z)});
  }
  keep_edges(engine, k);
}

Canvas* canvas_of(const SceneObject& object) {
  for (const SceneObject* p = &object; p; p = p->parent()) {
    if (Canvas* c = p->get<Canvas>(); c && c->is_live()) return c;
  }
  return nullptr;
}

UiWorldRect ui_world_rect(const UiRect& rect) {
  const Affine m = rect.object().world_matrix();
  const float hx = rect.size.x * 0.5f;
  const float hy = rect.size.y * 0.5f;
  UiWorldRect out;
  const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 w = m.apply({local[i].x, local[i].y, 0.0f});
    out.corners[static_cast<std::size_t>(i)] = {w.x, w.y};
  }
  // Starting from a real corner keeps the origin out of the bounds when the element lies away from
  // it.
  out.min = out.max = out.corners[0];
  for (const Vec2& c : out.corners) {
    out.min = {std::min(out.min.x, c.x), std::min(out.min.y, c.y)};
    out.max = {std::max(out.max.x, c.x), std::max(out.max.y, c.y)};
  }
  return out;
}

UiPlacement ui_placement(const UiRect& rect) {
  // Corners: bottom left, bottom right, top right, top left.
  const auto c = ui_world_rect(rect).corners;
  const Vec2 right{c[1].x - c[0].x, c[1].y - c[0].y};
  const Vec2 up{c[3].x - c[0].x, c[3].y - c[0].y};
  UiPlacement out;
  out.center = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  out.size = {std::hypot(right.x, right.y), std::hypot(up.x, up.y)};
  // The bottom edge gives the angle: an edge pointing along (0, 2) reads as 90 degrees.
  out.rotation = std::atan2(right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
  return out;
}

bool ui_rect_contains(const UiRect& rect, const Vec2& world) {
  // In the element's own space the rectangle is axis-aligned, whatever its rotation.
  const SceneObject& o = rect.object();
  const Vec3 ws = o.world_scale();
  // A zero scale flattens the rectangle and cannot be inverted, so such an element contains no
  // point.
  if (ws.x == 0.0f || ws.y == 0.0f) return false;
  const Vec3 local = o.inverse_transform_point({world.x, world.y, o.world_position().z});
  return std::abs(local.x) <= rect.size.x * 0.5f && std::abs(local.y) <= rect.size.y * 0.5f;
}

}  // namespace engine
