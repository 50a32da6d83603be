#include "platform/ui/ui_button.h"

#include "platform/view/sprite_check.h"

namespace engine {

void UiButton::describe(TypeBuilder<UiButton>& t) {
  t.field("on_click", &UiButton::on_click);
  t.field("on_press", &UiButton::on_press);
  t.field("on_release", &UiButton::on_release);
  t.field("sprite", &UiButton::sprite);
  require_sprite(t, &UiButton::sprite, "sprite");
  t.field("click_sound", &UiButton::click_sound);
}

}  // namespace engine
