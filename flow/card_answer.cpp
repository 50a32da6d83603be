/*
 * Answers a press with the card's sound and a scale tween that starts squished and springs back to
 * rest. The rest scale is read from the object only when no such tween is running.
 */
#include "flow/card_answer.h"

#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_rect.h"

void CardAnswer::describe(engine::TypeBuilder<CardAnswer>& t) {
  t.field("squish", &CardAnswer::squish);
  t.field("time", &CardAnswer::time);
  t.require_on_own_object<engine::UiRect>("a card that answers a press");
  t.require_on_own_object<engine::AudioSource>("the card's sound");
  t.require([](const CardAnswer& a, engine::CheckReport& r) {
    if (!(a.squish.x > 0.0f && a.squish.x <= 2.0f && a.squish.y > 0.0f && a.squish.y <= 2.0f)) {
      r.fail("squish", "each part must lie in (0, 2]");
    }
    if (!(a.time > 0.0f && a.time <= 2.0f)) r.fail("time", "must lie in (0, 2] seconds");
  });
}

void CardAnswer::on_pointer_pressed() {
  object().need<engine::AudioSource>().play();
  auto& tweens = engine::tweens(engine());
  // During a squish the object's scale is a passing value, so the remembered rest is put back
  // instead of being read anew.
  if (squishing_ && tweens.is_running(squishing_)) {
    tweens.stop(squishing_);
    object().set_local_scale(rest_);
  } else {
    rest_ = object().local_scale();
  }
  engine::TweenSettings s;
  s.duration = time;
  s.ease = engine::Ease::EaseOutBack;
  // With a rest of 2 by 2 and the default squish, the tween starts from 2.16 by 1.84.
  squishing_ = tweens.scale_from(object(), {rest_.x * squish.x, rest_.y * squish.y}, s);
}
