#pragma once
// Who the customer is: the figure standing at each customer index (0 to 2) of
// each of the map's places, with its pictures and its greeting. The road's
// passenger, the goodbye's walker and the album's stickers all ask here, so
// the cast lives in this one table. With no place (the map not passed) the
// three figures of the start stand at the three indexes.

#include <string>
#include <string_view>

namespace scenes {

struct CustomerFigure {
  std::string_view name;      // as the trip's log line names it
  std::string_view sprite;    // its standing picture; its arm is sprite + "_arm", waving whole + "_wave"
  std::string_view greeting;  // the clip it greets the child with
};

constexpr int kCustomersPerPlace = 3;
constexpr int kCastPlaces = 6;  // house, school, park, shop, zoo, beach

// The figure at (place, index). A place outside 0-5 is no place; an index
// outside 0-2 counts as 0, so a stored sticker always finds someone.
const CustomerFigure& customer_figure(int place, int index);
std::string customer_arm(const CustomerFigure& f);
std::string customer_wave(const CustomerFigure& f);

// The trip's customer stands at the place the map gave when the road was
// built; the goodbye, after the map's choice has gone into the sticker, shows
// the same one. The road calls this as it moves the customer index on.
void begin_trip(int place);
int trip_place();
// True the first time in a trip (the caller logs the figure then).
bool first_showing_in_trip();

}  // namespace scenes
