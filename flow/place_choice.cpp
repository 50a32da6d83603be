#include "flow/place_choice.h"

#include <string>

#include "platform/object/engine.h"
#include "scenes/trip_look.h"

void PlaceChoice::describe(engine::TypeBuilder<PlaceChoice>& t) {
  t.field("place", &PlaceChoice::place);
  t.action("choose", &PlaceChoice::choose);
}

void PlaceChoice::choose() {
  chosen = place;
  draw_trip_look();
}

void PlaceChoice::draw_trip_look() {
  TripLook::look = engine().random().range(0, TripLook::kLooks - 1);
  log("[trip] look: " + std::string(TripLook::name_of(TripLook::look)));
}
