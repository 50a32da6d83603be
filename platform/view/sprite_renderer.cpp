/*
 * Names the renderer's data fields and makes the check refuse an empty sprite name as well as one
 * whose picture cannot be drawn.
 */
#include "platform/view/sprite_renderer.h"

#include "platform/view/sprite_check.h"

namespace engine {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite);
  require_sprite(t, &SpriteRenderer::sprite, "sprite", EmptySprite::refused);
  t.field("color", &SpriteRenderer::color);
  t.field("sorting_layer", &SpriteRenderer::sorting_layer);
  t.field("order", &SpriteRenderer::order);
  t.field("flip_x", &SpriteRenderer::flip_x);
}

}  // namespace engine
