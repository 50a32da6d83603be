#include "platform/render/sprite_mask.h"

namespace engine {

void SpriteMask::describe(TypeBuilder<SpriteMask>& t) {
  t.field("sprite", &SpriteMask::sprite);
  t.field("size", &SpriteMask::size);
  t.field("clipped", &SpriteMask::clipped);
}

}  // namespace engine
