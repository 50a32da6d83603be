/*
 * Builds a frame list once, in the constructor, and reads the sprite name behind a draw item;
 * after the world changes, a new DrawnNow is needed.
 */
#include "tests/support/drawn_now.h"

#include "platform/particles/particle_emitter.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/view/sprite_renderer.h"

namespace taxi_test {

DrawnNow::DrawnNow(engine::Engine& e) : shapes_(e) {
  list_.build(e, &shapes_);
  items_ = &list_.items(e);
}

std::string_view shown_picture(const engine::DrawItem& item) {
  // static_cast checks nothing, so each kind must be paired with the component type that its items
  // really carry.
  switch (item.kind) {
    case engine::DrawKind::Sprite:
      return static_cast<const engine::SpriteRenderer*>(item.component)->sprite;
    case engine::DrawKind::Particles:
      return static_cast<const engine::ParticleEmitter*>(item.component)->sprite;
    case engine::DrawKind::Image:
      return static_cast<const engine::UiImage*>(item.component)->sprite;
    case engine::DrawKind::ButtonPicture:
      return static_cast<const engine::UiButton*>(item.component)->sprite;
    case engine::DrawKind::Text:
      break;
  }
  return {};
}

}  // namespace taxi_test
