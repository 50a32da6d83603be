#pragma once
// The weather and time of day of this trip's outdoor scenes (the road, the
// fuel station and the goodbye): sunny, rain, snow or evening, drawn once a
// trip at the map. Each look is a list of the scene's own objects, hidden
// unless it is this trip's look: rain and snow falling, puddles and snow on
// the ground, a dusk tint and lit windows. The wiper and the headlights ride
// on the taxi shown. Nothing it shows takes a press: a finger on the weather
// meets the scenery behind it, which sparkles.

#include <string_view>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/ref.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class TripLook : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<TripLook>& t);

  static constexpr int kSunny = 0, kRain = 1, kSnow = 2, kEvening = 3, kLooks = 4;
  // "sunny", "rain", "snow", "evening"; sunny for a number off the list.
  static std::string_view name_of(int look);
  // This trip's look, sunny for a number off the list.
  static int current();
  static inline int& look = run_state.trip_look.look;

  // The objects each look shows (sunny shows none of them).
  engine::RefList<engine::SceneObject> listofrain;
  engine::RefList<engine::SceneObject> listofsnow;
  engine::RefList<engine::SceneObject> listofevening;
  // The taxi's bodies (one is shown); the wiper and the lights go with the one shown.
  engine::RefList<engine::SceneObject> listoftaxi;
  engine::Ref<engine::SceneObject> wiper;      // sweeps the windscreen in the rain
  engine::Ref<engine::SceneObject> headlight;  // shines ahead in the evening
  // Per car, from the body's centre in the body's units (y up).
  engine::ValueList<engine::Vec2> listofwiper;
  engine::ValueList<engine::Vec2> listofheadlight;
  float sweep = 35.0f;      // degrees either side of upright
  float sweep_time = 1.4f;  // seconds for one sweep there and back; calm motion takes twice as long

  void on_first_frame() override;
  void on_frame() override;

 private:
  void ride_on_taxi();
  int shown_ = kSunny;
  float phase_ = 0.0f;
};
