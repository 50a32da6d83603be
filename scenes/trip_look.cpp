/*
 * Shows the scene objects of this trip's look and keeps the wiper and headlight on the visible
 * taxi. The look is read once, on the first frame, into shown_; later frames use that copy, so a
 * change of the shared value does not reach a running scene. Each frame moves the sweep on and
 * then calls ride_on_taxi, which places both parts from the taxi's present position and scale.
 */
#include "scenes/trip_look.h"

#include <cmath>
#include <numbers>

#include "platform/audio/audio_source.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_system.h"
#include "scenes/chosen_taxi.h"
#include "scenes/scene_access.h"
#include "scenes/selection_scene.h"

namespace {
constexpr auto kCars = static_cast<std::size_t>(SelectionScene::kCars);
}

void TripLook::describe(engine::TypeBuilder<TripLook>& t) {
  t.field("listofrain", &TripLook::listofrain);
  t.field("listofsnow", &TripLook::listofsnow);
  t.field("listofevening", &TripLook::listofevening);
  t.field("listoftaxi", &TripLook::listoftaxi);
  t.field("wiper", &TripLook::wiper);
  t.field("headlight", &TripLook::headlight);
  t.field("listofwiper", &TripLook::listofwiper);
  t.field("listofheadlight", &TripLook::listofheadlight);
  t.field("sweep", &TripLook::sweep);
  t.field("sweep_time", &TripLook::sweep_time, {0.1f, 60.0f});
  t.require([](const TripLook& c, engine::CheckReport& r) {
    // The offsets are indexed by car number, so a part that is set needs an entry for every car.
    // Without the part its list may stay empty.
    if (c.wiper && c.listofwiper.size() < kCars) {
      r.fail("listofwiper", "needs a place per car (9), has " + std::to_string(c.listofwiper.size()));
    }
    if (c.headlight && c.listofheadlight.size() < kCars) {
      r.fail("listofheadlight", "needs a place per car (9), has " + std::to_string(c.listofheadlight.size()));
    }
    if ((c.wiper || c.headlight) && c.listoftaxi.empty()) r.fail("listoftaxi", "names no taxi to ride on");
  });
}

std::string_view TripLook::name_of(int look) {
  switch (look) {
    case kRain:
      return "rain";
    case kSnow:
      return "snow";
    case kEvening:
      return "evening";
    default:
      return "sunny";
  }
}

int TripLook::current() { return look >= 0 && look < kLooks ? look : kSunny; }

void TripLook::on_first_frame() {
  shown_ = current();
  const std::pair<const engine::RefList<engine::SceneObject>*, int> lists[] = {
      {&listofrain, kRain}, {&listofsnow, kSnow}, {&listofevening, kEvening}};
  // All hiding is done before any showing, so an object listed under two looks ends up visible if
  // either is this trip's.
  for (const auto& [list, which] : lists) {
    if (which != shown_) scenes::set_all_active(*list, false);
  }
  for (const auto& [list, which] : lists) {
    if (which != shown_) continue;
    for (engine::SceneObject& o : *list) {
      o.set_active(true);
      // Falling weather starts at once, already in the air; its loop of sound with it.
      if (auto* e = o.get<engine::ParticleEmitter>()) e->play();
      if (auto* a = o.get<engine::AudioSource>()) a->play();
    }
  }
  if (wiper) wiper->set_active(shown_ == kRain);
  if (headlight) headlight->set_active(shown_ == kEvening);
  // Places the parts at once, and hides them again if no taxi is visible yet.
  ride_on_taxi();
}

void TripLook::on_frame() {
  const auto* particles = engine().service<engine::ParticleSystem>();
  const float period = sweep_time * (particles && particles->is_calm() ? 2.0f : 1.0f);
  // The phase is a share of one sweep, kept below 1. With sweep_time 1.4, a 0.35 second frame adds
  // 0.25, or 0.125 in calm motion.
  phase_ = std::fmod(phase_ + engine().clock().delta() / period, 1.0f);
  ride_on_taxi();
}

void TripLook::ride_on_taxi() {
  if (!wiper && !headlight) return;
  engine::SceneObject* body = nullptr;
  // The first active body in the list carries the parts.
  for (engine::SceneObject& o : listoftaxi) {
    if (o.is_active_in_hierarchy()) {
      body = &o;
      break;
    }
  }
  // The offsets follow the chosen car's number, not the position of the visible body in
  // listoftaxi.
  const auto car = static_cast<std::size_t>(ChosenTaxi::shown_car());
  auto place = [&](engine::SceneObject& part, const engine::ValueList<engine::Vec2>& offsets, bool on) {
    // Hidden while no taxi shows (the road's before its build-up).
    const bool shows = on && body;
    // Switches on a difference only; the body can appear or vanish at any frame, so this is asked
    // each time.
    if (part.is_active_in_hierarchy() != shows) part.set_active(shows);
    if (!shows) return;
    const engine::Vec3 at = body->world_position();
    const engine::Vec3 scale = body->world_scale();
    const engine::Vec2 off = offsets.at(car);
    // The size is taken without its sign, so a body mirrored by a negative scale keeps its parts
    // on the same side: offset 1.2 at scale -0.5 gives 0.6, not -0.6.
    part.set_world_position({at.x + off.x * std::abs(scale.x), at.y + off.y * std::abs(scale.y), at.z});
    part.set_local_scale({std::abs(scale.x), std::abs(scale.y), 1.0f});
  };
  if (wiper) {
    place(*wiper, listofwiper, shown_ == kRain);
    // One full sine per phase: 0 is upright, 0.25 is the full sweep to one side, 0.75 the full
    // sweep to the other.
    const float swing = sweep * std::sin(phase_ * 2.0f * std::numbers::pi_v<float>);
    wiper->set_local_euler({0.0f, 0.0f, swing});
  }
  if (headlight) place(*headlight, listofheadlight, shown_ == kEvening);
}
