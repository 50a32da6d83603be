#include "flow/place_choice.h"

#include "platform/object/engine.h"
#include "scenes/trip_surprise.h"

void PlaceChoice::describe(engine::TypeBuilder<PlaceChoice>& t) {
  t.field("place", &PlaceChoice::place);
  t.action("choose", &PlaceChoice::choose);
}

void PlaceChoice::choose() {
  chosen = place;
  draw_trip_surprise();
}

void PlaceChoice::draw_trip_surprise() {
  const int last = static_cast<int>(kTripSurprises.size()) - 1;
  run_state.trip_surprise = {};
  run_state.trip_surprise.name = kTripSurprises[static_cast<std::size_t>(engine().random().range(0, last))];
}
