/*
 * Describes the mask's fields to the type builder under their own names, with an empty sprite
 * refused.
 */
#include "platform/render/sprite_mask.h"

#include "platform/view/sprite_check.h"

namespace engine {

void SpriteMask::describe(TypeBuilder<SpriteMask>& t) {
  t.field("sprite", &SpriteMask::sprite);
  require_sprite(t, &SpriteMask::sprite, "sprite", EmptySprite::refused);
  t.field("size", &SpriteMask::size);
  t.field("clipped", &SpriteMask::clipped);
}

}  // namespace engine
