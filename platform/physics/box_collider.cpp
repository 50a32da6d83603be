/*
 * Registers the box's two scene-data fields, each with the range its values must keep.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/physics_limits.h"

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.field("center", &BoxCollider::center, kPlace);
  t.field("size", &BoxCollider::size, kShapeSize);
}

}  // namespace engine
