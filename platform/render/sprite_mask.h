#pragma once
// Clips the sprites it governs to its own area (its sprite's bounds, or
// `size` when given, centred on its object). Enabled is whether it clips.

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "platform/view/sprite_renderer.h"

namespace engine {

class SpriteMask : public Component {
 public:
  static void describe(TypeBuilder<SpriteMask>& t);

  std::string sprite;
  Vec2 size;  // world units; (0, 0): the sprite's bounds
  RefList<SpriteRenderer> clipped;
};

}  // namespace engine
