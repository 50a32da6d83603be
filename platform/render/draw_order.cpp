/*
 * Ranks an object by layer, order and scene place. Unlike DrawList::layer_index(), an unknown
 * layer falls back to "Default" without a report.
 */
#include "platform/render/draw_order.h"

#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/canvas.h"

namespace engine {

int sorting_layer_rank(const Engine& engine, const std::string& layer) {
  const int i = engine.project().sorting_layer_index(layer);
  if (i >= 0) return i;
  const int d = engine.project().sorting_layer_index("Default");
  return d >= 0 ? d : 0;
}

// A sprite on the object decides before any canvas; the canvas search starts at the object itself
// and takes the nearest. Scene index 2 gives seq 8, slot 0.
DrawKey draw_key(const Engine& engine, const SceneObject& object, std::size_t scene_index) {
  if (const auto* r = object.get<SpriteRenderer>()) {
    return {sorting_layer_rank(engine, r->sorting_layer), r->order, scene_index * kSlotsPerObject};
  }
  for (const SceneObject* p = &object; p; p = p->parent()) {
    if (const auto* c = p->get<Canvas>()) return {sorting_layer_rank(engine, c->sorting_layer), c->order, scene_index * kSlotsPerObject};
  }
  return {sorting_layer_rank(engine, "Default"), 0, scene_index * kSlotsPerObject};
}

}  // namespace engine
