/*
 * Answers a press on the passenger with a waving picture and a spoken greeting, each of which can
 * be left empty on its own. The press swaps the picture and sets until_, and on_frame puts the
 * standing one back when that time is reached. until_ is also the state: below zero no wave is
 * showing.
 */
#include "scenes/passenger_hello.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_check.h"
#include "platform/view/sprite_renderer.h"

void PassengerHello::describe(engine::TypeBuilder<PassengerHello>& t) {
  t.field("wave", &PassengerHello::wave);
  t.field("greeting", &PassengerHello::greeting);
  t.field("time", &PassengerHello::time);
  t.require([](const PassengerHello& c, engine::CheckReport& r) {
    // Written as a negated range so that a NaN fails as well.
    if (!(c.time > 0.0f && c.time <= 3.0f)) r.fail("time", "must lie in (0, 3] seconds");
    if (!c.wave.empty() && !c.object().has<engine::SpriteRenderer>()) {
      r.fail("wave", "the waving picture needs a SpriteRenderer on the component's own object");
    }
    if (!c.wave.empty()) {
      if (auto problem = engine::sprite_problem(c.engine().project().assets_dir, c.wave)) r.fail("wave", *problem);
    }
  });
}

// The source is added at the first greeting and reused from then on.
engine::AudioSource& PassengerHello::voice() {
  // Its own source, so the hello never cuts a sound the scene plays.
  if (engine::AudioSource* s = voice_.get()) return *s;
  engine::AudioSource& s = object().add<engine::AudioSource>();
  s.yields = true;
  voice_ = &s;
  return s;
}

void PassengerHello::on_pointer_pressed() {
  auto* body = object().get<engine::SpriteRenderer>();
  if (!wave.empty() && body) {
    // Only the first press of a wave saves the picture. A second press would otherwise save the
    // waving one, and the passenger would never stand normally again.
    if (until_ < 0.0) standing_ = body->sprite;
    body->sprite = wave;
    for (engine::SceneObject* child : object().children()) child->set_active(false);
    // A new press extends the wave: with time 1.5, a press at 10.0 ends it at 11.5, and another at
    // 11.0 moves the end to 12.5.
    until_ = engine().clock().time() + time;
  }
  if (greeting.empty()) return;
  const auto* audio = engine().service<engine::AudioSystem>();
  if (audio && audio->speaker()) return;  // one voice at a time: the wave answers alone
  engine::AudioSource& v = voice();
  v.clip = greeting;
  v.play();
}

void PassengerHello::on_frame() {
  if (until_ < 0.0 || !engine().clock().reached(until_)) return;
  until_ = -1.0;
  if (auto* body = object().get<engine::SpriteRenderer>()) body->sprite = standing_;
  // Direct children are all switched on, whatever their state was before the press.
  for (engine::SceneObject* child : object().children()) child->set_active(true);
}
