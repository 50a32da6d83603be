#pragma once
// The rectangle of a screen-space element, in canvas units (pixels of the
// 1920x1080 reference), centred on its object. A height never goes below 0.

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

class UiRect : public Component {
 public:
  static void describe(TypeBuilder<UiRect>& t);

  Vec2 size{100, 100};
  void set_size(const Vec2& s) { size = {s.x < 0.0f ? 0.0f : s.x, s.y < 0.0f ? 0.0f : s.y}; }
};

}  // namespace engine
