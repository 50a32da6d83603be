/*
 * Settles a trip when a place button is pressed: choose copies the place into the shared run
 * state, then adds a look and a surprise drawn from the engine's random stream.
 */
#include "flow/place_choice.h"

#include <string>

#include "platform/object/engine.h"
#include "scenes/trip_look.h"
#include "scenes/trip_surprise.h"

void PlaceChoice::describe(engine::TypeBuilder<PlaceChoice>& t) {
  t.field("place", &PlaceChoice::place);
  t.action("choose", &PlaceChoice::choose);
}

// The weather is drawn first, then the surprise: seeded runs repeat both.
void PlaceChoice::choose() {
  chosen = place;
  draw_trip_look();
  draw_trip_surprise();
}

void PlaceChoice::draw_trip_look() {
  TripLook::look = engine().random().range(0, TripLook::kLooks - 1);
  log("[trip] look: " + std::string(TripLook::name_of(TripLook::look)));
}

void PlaceChoice::draw_trip_surprise() {
  const int last = static_cast<int>(kTripSurprises.size()) - 1;
  // The whole record is reset before the name is set, so nothing from an earlier trip's surprise
  // carries over.
  run_state.trip_surprise = {};
  run_state.trip_surprise.name = kTripSurprises[static_cast<std::size_t>(engine().random().range(0, last))];
}
