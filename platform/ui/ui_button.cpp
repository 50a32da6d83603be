/*
 * Registers the button's scene data fields and plays its click sound through an AudioSource on the
 * same object.
 */
#include "platform/ui/ui_button.h"

#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"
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

void UiButton::play_click() {
  if (click_sound.empty()) return;
  SceneObject& o = object();
  AudioSource* click = nullptr;
  for (AudioSource* a : o.get_all<AudioSource>()) {
    // Without a break, the last source with a matching clip is the one played.
    if (a->clip == click_sound) click = a;
  }
  if (!click) {
    click = &o.add<AudioSource>();
    // Setting the clip lets the next click find this source instead of adding another.
    click->clip = click_sound;
  }
  click->play();
}

}  // namespace engine
