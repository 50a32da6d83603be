#pragma once
// On a place button of the map: the press keeps which place this trip goes
// to, for the trip's sticker, and draws the trip's weather and surprise. The map itself
// keeps nothing.

#include "platform/object/component.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class PlaceChoice : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<PlaceChoice>& t);

  int place = 0;  // 0 house, 1 school, 2 park, 3 shop, 4 zoo, 5 beach

  static inline int& chosen = run_state.place_choice.place;

  void choose();

 private:
  // The trip's look (scenes/trip_look.h), one draw from the run's stream.
  void draw_trip_look();
  // One draw from the run's seeded stream: the surprise of the trip just picked.
  void draw_trip_surprise();
};
