/*
 * Fits canvases over the main camera's view and turns a UiRect into world-space shapes for drawing
 * and hit testing. The layout writes only the canvas object's position and scale; elements below
 * it follow through their world transforms. The rectangle helpers read those transforms when
 * called, so their results match the camera's present position and size only after the layout has
 * run.
 */
#include "platform/ui/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/view/camera.h"

namespace engine {

void layout_canvases(Engine& engine) {
  const Camera* cam = Camera::main(engine);
  if (!cam) return;
  const Vec3 at = cam->object().world_position();
  // With a camera size of 5, k is 10 / 1080, about 0.00926, so 1080 canvas units span the view's
  // 10 world units.
  const float k = 2.0f * cam->size / kReferenceHeight;
  for (Canvas* listed : engine.components_of<Canvas>()) {
    SceneObject* o = &listed->object();
    // An object's first canvas decides, as it does for its UI elements.
    if (!o->is_active_in_hierarchy() || o->get<Canvas>() != listed || !listed->is_live()) continue;
    // Only x and y follow the camera; the canvas keeps its own depth.
    o->set_world_position({at.x, at.y, o->world_position().z});
    const Vec3 ps = o->parent() ? o->parent()->world_scale() : Vec3{1, 1, 1};
    // Dividing by the parent's world scale cancels it: under a parent scaled by 2 the local scale
    // is k / 2, and the world scale is still k.
    o->set_local_scale({k * safe_reciprocal(ps.x), k * safe_reciprocal(ps.y), k * safe_reciprocal(ps.z)});
  }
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
