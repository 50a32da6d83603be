#include "flow/place_choice.h"

void PlaceChoice::describe(engine::TypeBuilder<PlaceChoice>& t) {
  t.field("place", &PlaceChoice::place);
  t.action("choose", &PlaceChoice::choose);
}

void PlaceChoice::choose() { chosen = place; }
