/*
 * Answers each press with a clip, a squish that springs back, or both. describe() binds the scene
 * data fields and reports values that cannot work; on_pointer_pressed() starts the sound first,
 * then the squish. The tween id and rest_ carry over between presses, so that a press during a
 * running squish can undo it before starting another.
 */
#include "interaction/press_answer.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_shape.h"

namespace {
constexpr float kLongestSquish = 2.0f;  // seconds; longer reads as a stuck picture
constexpr float kCalmSquishShare = 0.5f;
}  // namespace

void PressAnswer::describe(engine::TypeBuilder<PressAnswer>& t) {
  t.field("sound", &PressAnswer::sound);
  t.field("squish", &PressAnswer::squish);
  t.field("time", &PressAnswer::time);
  t.field("look", &PressAnswer::look);
  t.require([](const PressAnswer& a, engine::CheckReport& r) {
    if (a.sound.empty() && a.squish.is_zero()) r.fail("sound", "answers a press with nothing: give it a sound or a squish");
    if (!a.squish.is_zero() && !(a.squish.x > 0.0f && a.squish.x <= 2.0f && a.squish.y > 0.0f && a.squish.y <= 2.0f)) {
      r.fail("squish", "each part must lie in (0, 2]");
    }
    // The negated range also rejects NaN, which a plain out-of-range test would let through.
    if (!(a.time > 0.0f && a.time <= kLongestSquish)) r.fail("time", "must lie in (0, 2] seconds");
    const engine::SceneObject& o = a.object();
    if (!o.has<engine::BoxCollider>() && !o.has<engine::PhysicsBox>() && !o.has<engine::PhysicsCircle>() &&
        !o.has<engine::PhysicsPolygon>()) {
      r.fail("object", "answers a press: needs a collider on its own object, or nothing can press it");
    }
  });
}

engine::AudioSource& PressAnswer::source() {
  // Its own source, so that the answer never cuts a sound the scene plays.
  if (engine::AudioSource* s = source_.get(); s && s->clip == sound) return *s;
  // Reached on the first press with a sound, and again if the source is gone or its clip differs.
  engine::AudioSource& s = object().add<engine::AudioSource>();
  s.clip = sound;
  source_ = &s;
  return s;
}

void PressAnswer::on_pointer_pressed() {
  if (!sound.empty()) source().play();
  if (squish.is_zero()) return;
  engine::SceneObject* o = look ? look.get() : &object();
  if (!o) return;
  auto& tweens = engine::tweens(engine());
  if (squishing_ && tweens.is_running(squishing_)) {
    tweens.stop(squishing_);  // a new press starts from the rest, so taps never add up
    o->set_local_scale(rest_);
  } else {
    // Read only while no squish runs; a scale taken midway would become the new rest.
    rest_ = o->local_scale();
  }
  engine::TweenSettings s;
  s.duration = time;
  s.ease = engine::Ease::EaseOutBack;
  // Calm motion squishes half as far.
  const float share = tweens.is_calm() ? kCalmSquishShare : 1.0f;
  // The share applies to the distance from 1: a squish.x of 0.8 stays 0.8 normally and becomes 1 +
  // (0.8 - 1) * 0.5 = 0.9 when calm.
  const engine::Vec2 by{1.0f + (squish.x - 1.0f) * share, 1.0f + (squish.y - 1.0f) * share};
  squishing_ = tweens.scale_from(*o, {rest_.x * by.x, rest_.y * by.y}, s);
}
