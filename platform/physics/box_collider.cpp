/*
 * Registers the box's two fields by name with the type builder.
 */
#include "platform/physics/box_collider.h"

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

}  // namespace engine
