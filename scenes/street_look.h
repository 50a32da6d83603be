#pragma once
// The road's street is the place the map chose for this trip: homes and
// gardens for the house, the school and its playground, the park, the shop
// fronts, the zoo, the beach. On a picture of the road's scenery (the backdrop
// and each of its edges) it shows that place's picture; the place's own things
// (what stands at its stops, its sound) are shown with it. A trip that never
// passed the map keeps the town street the scene is written with. It reads
// the place once, as the scene is made, before anything is drawn.

#include <string>

#include "platform/object/component.h"
#include "platform/object/ref_list.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

class StreetLook : public engine::Component {
 public:
  static constexpr int kPlaces = 6;  // house, school, park, shop, zoo, beach: the map's order

  static void describe(engine::TypeBuilder<StreetLook>& t);

  // This object's picture on each place's street, in the map's order; empty: it keeps its own.
  engine::ValueList<std::string> listofsprites;
  // Each place's own things, hidden in the scene data and shown on its street only; an
  // AudioSource on one is its street's sound, started with it.
  engine::RefList<engine::SceneObject> listofstreets;
  bool tell = false;  // this one logs which street the road shows (one of the scene's)
  // What belongs to the town street alone (the evening's lit windows, the snow on its roofs), hidden on
  // a place's street; optional.
  engine::Ref<engine::SceneObject> town;

  static inline int& place = run_state.place_choice.place;

  // The street of a place: "house" .. "beach", "town" off the map's places.
  static std::string street_of(int place);
  // The place the road shows, or -1 for the town.
  static int shown_place();

  void on_created() override;
  void on_first_frame() override;
};
