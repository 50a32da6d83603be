/*
 * Registers the canvas's sorting layer and order as scene data fields.
 */
#include "platform/ui/canvas.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("sorting_layer", &Canvas::sorting_layer);
  t.field("order", &Canvas::order);
}

}  // namespace engine
