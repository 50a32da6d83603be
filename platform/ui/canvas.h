#pragma once
// The root of screen-space UI: it covers the camera's view, one canvas unit is
// one pixel of the 1920x1080 reference. Its elements are ordinary scene
// objects below it, so tweens, colliders and drags act on them as on any
// object. It draws on a sorting layer of its own, in front unless scene data
// says otherwise.

#include <cstdint>
#include <string>

#include "platform/object/component.h"
#include "platform/object/type_builder.h"

namespace engine {

class Canvas : public Component {
 public:
  static void describe(TypeBuilder<Canvas>& t);

  std::string sorting_layer = "UI";
  std::int32_t order = 0;
};

}  // namespace engine
