/*
 * Finds the sorting layer and order by which things are ranked, from the project's list of layer
 * names. The members resolve names through layer(), which logs an unknown one the first time it
 * meets it and remembers it in the set; the free sorting_layer_rank() falls back silently. UI
 * elements take their canvas's place, and colliders borrow that of a sprite or a canvas.
 */
#include "platform/render/draw_order.h"

#include <algorithm>

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_rect.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

int sorting_layer_rank(const Engine& engine, const std::string& layer) {
  const int i = engine.project().sorting_layer_index(layer);
  if (i >= 0) return i;
  // Without a "Default" layer this gives 0, so the result is never negative.
  return std::max(0, engine.project().sorting_layer_index("Default"));
}

int DrawOrder::layer(Engine& engine, const std::string& name, const char* kind, const SceneObject& object) {
  const int i = engine.project().sorting_layer_index(name);
  if (i >= 0) return i;
  if (reported_.insert(name).second) {
    engine.log().error(std::string(kind) + " on object '" + object.name() + "', field 'sorting_layer': '" + name +
                       "' is not one of the sorting layers of " +
                       (engine.project().assets_dir / "project.json").string() + "; drawn on 'Default'");
  }
  return sorting_layer_rank(engine, "Default");
}

SortPlace DrawOrder::ui_place(Engine& engine, const SceneObject& object) {
  if (const Canvas* cv = canvas_of(object)) return {layer(engine, cv->sorting_layer, "Canvas", cv->object()), cv->order};
  // Outside any live canvas: the "UI" layer, or after the last one without it.
  const int ui = engine.project().sorting_layer_index("UI");
  // With three layers and no "UI" this gives 3, one past the last index.
  return {ui >= 0 ? ui : static_cast<int>(engine.project().sorting_layers.size()), 0};
}

SortPlace DrawOrder::collider_place(Engine& engine, const SceneObject& object) {
  return collider_place(engine, object, object.get<SpriteRenderer>());
}

SortPlace DrawOrder::collider_place(Engine& engine, const SceneObject& object, const SpriteRenderer* first_sprite) {
  // A sprite decides even when the object also has a UiRect.
  if (const SpriteRenderer* r = first_sprite) {
    return {layer(engine, r->sorting_layer, "SpriteRenderer", object), r->order};
  }
  if (object.get<UiRect>() || canvas_of(object)) return ui_place(engine, object);
  return {sorting_layer_rank(engine, "Default"), 0};
}

}  // namespace engine
