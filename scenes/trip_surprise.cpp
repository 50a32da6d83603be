/*
 * Brings one surprise into the scene, lets it rest and sends it away, once. on_created drops every
 * surprise but the one drawn for this trip; on_frame then works out the whole pose from the
 * seconds since its first call. The path, the sway, the tilt and the squash are computed afresh
 * each frame and written together at the end, so nothing adds up over time. A press stores its
 * moment in answered_, and on_frame lays the answer over whatever the surprise is doing.
 */
#include "scenes/trip_surprise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/tween_system.h"
#include "platform/view/sprite_renderer.h"

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kAnswerSeconds = 0.6;
constexpr double kPopSeconds = 0.4;  // growing in, or shrinking away
constexpr float kCalmShare = 0.4f;   // calm motion: moves this much of their size...
constexpr float kCalmSlower = 1.6f;  // ...and takes this much longer

const char* const kMotions[] = {"waddle", "drift", "flutter", "hop", "glow"};

// Fast at first and slowing to a stop, for arriving; ease_in is its opposite, for leaving. Both
// run from 0 to 1.
float ease_out(float u) { return 1.0f - (1.0f - u) * (1.0f - u); }
float ease_in(float u) { return u * u; }
engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; }
}  // namespace

void TripSurprise::describe(engine::TypeBuilder<TripSurprise>& t) {
  t.field("name", &TripSurprise::name);
  t.field("motion", &TripSurprise::motion);
  t.field("from", &TripSurprise::from);
  t.field("rest", &TripSurprise::rest);
  t.field("to", &TripSurprise::to);
  t.field("delay", &TripSurprise::delay);
  t.field("travel", &TripSurprise::travel);
  t.field("stay", &TripSurprise::stay);
  t.field("grow", &TripSurprise::grow);
  t.require_on_own_object<engine::SpriteRenderer>("a surprise's picture");
  t.require_on_own_object<engine::BoxCollider>("a surprise's press box");
  t.require_on_own_object<engine::AudioSource>("a surprise's sound");
  t.require([](const TripSurprise& s, engine::CheckReport& r) {
    if (std::none_of(kTripSurprises.begin(), kTripSurprises.end(), [&](const char* n) { return s.name == n; })) {
      r.fail("name", "'" + s.name + "' is not one of the trip's surprises (kTripSurprises)");
    }
    if (std::none_of(std::begin(kMotions), std::end(kMotions), [&](const char* m) { return s.motion == m; })) {
      r.fail("motion", "'" + s.motion + "' is none of waddle, drift, flutter, hop, glow");
    }
    // Travel is a divisor in on_frame, so 0 is refused. The test is written as a negated "all
    // good" so that a NaN fails too.
    if (!(s.delay >= 0.0f && s.travel > 0.0f && s.stay >= 0.0f)) {
      r.fail("travel", "delay and stay must be 0 or more, travel more than 0 seconds");
    }
  });
}

void TripSurprise::on_created() {
  // Taken before any frame scales the object; every later scale is a multiple of this one.
  rest_scale_ = object().local_scale();
  // Only the surprise the map drew for this trip comes, and only once.
  if (drawn.empty() || drawn != name) {
    object().set_active(false);
    return;
  }
  // The object stays active so that its frames can count the delay, but it has neither picture nor
  // press box until then.
  show(false);
}

void TripSurprise::show(bool on) {
  out_ = on;
  if (auto* r = object().get<engine::SpriteRenderer>()) r->set_enabled(on);
  if (auto* c = object().get<engine::BoxCollider>()) c->set_enabled(on);
}

// The sway of a motion at t seconds, with share shrinking it for calm motion. The absolute sine
// keeps a waddle or a hop above its path and gives two rises a period: a hop of period 1.2 lands
// every 0.6 seconds. A glow does not sway.
engine::Vec2 TripSurprise::offset(double t, float share) const {
  const auto wave = [&](double period) { return static_cast<float>(std::sin(2.0 * kPi * t / period)); };
  if (motion == "waddle") return {0.0f, 0.05f * share * std::fabs(wave(0.6))};
  if (motion == "drift") return {0.0f, 0.2f * share * wave(3.0)};
  if (motion == "flutter") return {0.0f, 0.3f * share * wave(0.8)};
  if (motion == "hop") return {0.0f, 0.6f * share * std::fabs(wave(1.2))};
  return {};
}

void TripSurprise::on_frame() {
  if (done_) return;
  const double now = engine().clock().time();
  // The delay counts from the first frame, not from creation.
  if (started_ < 0.0) started_ = now;
  const bool calm = engine::tweens(engine()).is_calm();
  const float share = calm ? kCalmShare : 1.0f;
  const double slow = calm ? kCalmSlower : 1.0;
  const double t = now - started_;
  // Delay 2, travel 3 and stay 4 give 2, 5, 9 and 12 seconds. Calm motion stretches all but the
  // delay: 2, 6.8, 13.2 and 18.
  const double come = delay, rested = come + travel * slow, leave = rested + stay * slow, gone = leave + travel * slow;
  if (t < come) return;
  if (t >= gone) {
    done_ = true;
    show(false);
    object().set_active(false);
    return;
  }
  if (!out_) {
    show(true);
    if (!shown) {
      shown = true;
      engine().log().message("[trip] surprise: " + name);
    }
  }
  const bool glow = motion == "glow";
  engine::Vec2 at = rest;
  float grown = 1.0f;
  // Slow lifts its moves' beat too, so calm means fewer of them.
  const double beat = t / slow;
  engine::Vec2 sway = offset(beat, share);
  float tilt = 0.0f;
  float heading = 0.0f;  // which way it goes: it faces that way
  if (t < rested) {
    const float u = static_cast<float>((t - come) / (rested - come));
    // A glow stays at its rest place and grows there instead of travelling; on leaving it shrinks
    // in the same way.
    if (glow) grown = ease_out(u); else at = lerp(from, rest, ease_out(u));
    heading = rest.x - from.x;
  } else if (t >= leave) {
    const float u = static_cast<float>((t - leave) / (gone - leave));
    if (glow) grown = 1.0f - ease_in(u); else at = lerp(rest, to, ease_in(u));
    heading = to.x - rest.x;
  } else if (motion == "hop" || motion == "waddle") {
    sway = {sway.x, sway.y * 0.3f};  // at rest it only shifts a little
  }
  if (grow && !glow) {
    const double pop = kPopSeconds * slow;
    // The pop runs in the first and last moments of the visit, over the travel: 0.1 seconds in,
    // with a pop of 0.4, the size is about 0.44 of full.
    if (t - come < pop) grown = ease_out(static_cast<float>((t - come) / pop));
    if (gone - t < pop) grown = ease_out(static_cast<float>((gone - t) / pop));
  }
  // At rest, or on a path straight up or down, the heading is 0 and the picture keeps the side it
  // last faced.
  if (auto* r = object().get<engine::SpriteRenderer>(); r && heading != 0.0f) r->flip_x = heading < 0.0f;
  // The same 0.6 second period as the waddle's bob, which rises twice in it, so each step leans to
  // the other side.
  if (motion == "waddle") tilt = 8.0f * share * static_cast<float>(std::sin(2.0 * kPi * beat / 0.6));
  if (motion == "drift") tilt = 4.0f * share * static_cast<float>(std::sin(2.0 * kPi * beat / 4.0));
  engine::Vec2 squash{1.0f, 1.0f};
  if (glow) {
    const float pulse = 1.0f + 0.03f * share * static_cast<float>(std::sin(2.0 * kPi * beat / 2.0));
    squash = {pulse, pulse};
  }
  if (answered_ >= 0.0) {
    const double u = (now - answered_) / kAnswerSeconds;
    if (u >= 1.0) {
      answered_ = -1.0;
    } else {
      // Its answer shows in the frame of the press: a squish that springs
      // back, and a move of its own kind: a waddler flaps, a floater bobs
      // down and up, a flier beats its wings, a hopper jumps high; a rainbow
      // only shimmers in place.
      const float fade = static_cast<float>(1.0 - u);
      // Starts at 1 and swings while fading to 0. At the press the picture is 1.25 times as wide
      // and 0.8 as high; a third of the way on it is narrower and taller than normal.
      const float spring = fade * static_cast<float>(std::cos(3.0 * kPi * u));
      squash.x *= 1.0f + 0.25f * share * spring;
      squash.y *= 1.0f - 0.2f * share * spring;
      // Rises from 0 and returns to 0, so the jump joins the ordinary motion without a step at its
      // end.
      const float arc = static_cast<float>(std::sin(kPi * u));
      if (motion == "waddle") {
        sway.y += 0.3f * share * arc;
        tilt += 16.0f * share * fade * static_cast<float>(std::sin(8.0 * kPi * u));
      } else if (motion == "drift") {
        // A whole sine, subtracted: first down, then up, the second half weaker through fade.
        sway.y -= 0.4f * share * static_cast<float>(std::sin(2.0 * kPi * u)) * fade;
        tilt += 10.0f * share * fade * static_cast<float>(std::sin(3.0 * kPi * u));
      } else if (motion == "flutter") {
        sway.y += 0.5f * share * arc;
        squash.y *= 1.0f - 0.25f * share * fade * std::fabs(static_cast<float>(std::sin(6.0 * kPi * u)));
      } else if (motion == "hop") {
        sway.y += 1.0f * share * arc;
      }
    }
  }
  const engine::Vec3 p = object().world_position();
  // Depth is kept from the object, so the drawing order given by z is untouched.
  object().set_world_position({at.x + sway.x, at.y + sway.y, p.z});
  object().set_local_euler({0.0f, 0.0f, tilt});
  object().set_local_scale({rest_scale_.x * grown * squash.x, rest_scale_.y * grown * squash.y, rest_scale_.z});
}

void TripSurprise::on_pointer_pressed() {
  if (!out_) return;
  // A press during an answer starts it over from the beginning; answers do not stack.
  answered_ = engine().clock().time();
  // Its move shows in this frame: the press comes before the every-frame calls.
  object().need<engine::AudioSource>().play();
}
