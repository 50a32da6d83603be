#include "platform/ui/ui_button.h"

#include "platform/audio/audio_source.h"
#include "platform/object/log.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/view/sprite_check.h"

namespace engine {

void UiButton::describe(TypeBuilder<UiButton>& t) {
  t.field("on_click", &UiButton::on_click);
  t.field("on_press", &UiButton::on_press);
  t.field("on_release", &UiButton::on_release);
  t.field("sprite", &UiButton::sprite);
  require_sprite(t, &UiButton::sprite, "sprite");
  t.field("click_sound", &UiButton::click_sound);
  // A press lands on the button's rectangle: without one it is never pressed.
  t.require([](const UiButton& b, CheckReport& r) {
    const UiRect* rect = b.object().get<UiRect>();
    if (!rect) {
      r.fail("object", "a button needs a UiRect on its own object to be pressed");
    } else if (!(rect->size.x > 0.0f && rect->size.y > 0.0f)) {
      r.fail("object", "the button's UiRect has no size (" + fmt(rect->size.x) + " x " + fmt(rect->size.y) +
                           "): it can never be pressed");
    }
    // A disabled button is a cover that takes presses; an enabled one is pressed to do something.
    if (b.is_enabled() && b.on_click.empty() && b.on_press.empty() && b.on_release.empty()) {
      r.fail("on_click", "the button calls nothing (no on_click, on_press or on_release): pressing it does nothing");
    }
  });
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
