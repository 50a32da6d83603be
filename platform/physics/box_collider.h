#pragma once
// The trigger volume of a tool or a target: a box of `size` around `center`
// in its object's space. Tools and targets meet through these; they never
// touch the 2D colliders of the physical car. Enabled is whether it reports.
// Set the fields through the setters at run time: the physics looks at a
// collider only when told it changed.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

class BoxCollider : public Component {
 public:
  static constexpr bool kFeedsChanges = true;
  static void describe(TypeBuilder<BoxCollider>& t);

  Vec3 center;
  Vec3 size{1, 1, 1};
  void set_center(const Vec3& c) {
    center = c;
    fields_changed();
  }
  void set_size(const Vec3& s) {
    size = s;
    fields_changed();
  }
};

}  // namespace engine
