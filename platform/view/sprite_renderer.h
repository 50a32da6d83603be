#pragma once
// Draws one sprite: colour with alpha (kept as written, even past 1; drawing
// clamps), a sorting layer by name and an order within it. The component's
// enabled flag is whether it draws.

#include <cstdint>
#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  static void describe(TypeBuilder<SpriteRenderer>& t);

  std::string sprite;  // asset name, e.g. "cars/taxi0" for assets/sprites/cars/taxi0.svg
  Color color;
  std::string sorting_layer = "Default";
  std::int32_t order = 0;
  bool flip_x = false;
};

}  // namespace engine
