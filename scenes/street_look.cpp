/*
 * Dresses the road as the place held in the shared run state. on_created sets this object's
 * picture, shows the place's own things and hides the town's; on_first_frame then starts the sound
 * of those things. Both ask shown_place, which turns any number off the map into -1, and with -1
 * they change nothing in the scene.
 */
#include "scenes/street_look.h"

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/object/scene_object.h"
#include "platform/view/sprite_check.h"
#include "platform/view/sprite_renderer.h"

namespace {
// The order is the index used by both lists: place 3 is "shop" and takes entry 3 of each.
constexpr std::array<const char*, StreetLook::kPlaces> kStreets = {"house", "school", "park", "shop", "zoo", "beach"};

// A list is either empty or gives one entry for each place.
template <class L>
void one_per_place(const L& list, const char* field, engine::CheckReport& r) {
  // Empty is allowed because on_created skips an empty list; any other size could leave a place
  // without an entry.
  if (!list.empty() && list.size() != static_cast<std::size_t>(StreetLook::kPlaces)) {
    r.fail(field, "needs one entry for each of the map's 6 places (house, school, park, shop, zoo, beach), has " +
                      std::to_string(list.size()));
  }
}
}  // namespace

void StreetLook::describe(engine::TypeBuilder<StreetLook>& t) {
  t.field("listofsprites", &StreetLook::listofsprites);
  t.field("listofstreets", &StreetLook::listofstreets);
  t.field("tell", &StreetLook::tell);
  t.field("town", &StreetLook::town);
  t.require([](const StreetLook& c, engine::CheckReport& r) {
    one_per_place(c.listofsprites, "listofsprites", r);
    one_per_place(c.listofstreets, "listofstreets", r);
    if (!c.listofsprites.empty() && !c.object().has<engine::SpriteRenderer>()) {
      r.fail("listofsprites", "the street's pictures need a SpriteRenderer on the component's own object");
    }
    // Each street's picture is drawn only on that street: a missing one is told here, not on the trip.
    for (std::size_t i = 0; i < c.listofsprites.size(); ++i) {
      if (auto problem = engine::sprite_problem(c.engine().project().assets_dir, c.listofsprites.at(i))) {
        r.fail("listofsprites[" + std::to_string(i) + "]", *problem);
      }
    }
  });
}

std::string StreetLook::street_of(int p) {
  // The range test comes before the cast, so -1 gives "town" and never reaches the array.
  return p >= 0 && p < kPlaces ? kStreets[static_cast<std::size_t>(p)] : "town";
}

int StreetLook::shown_place() { return place >= 0 && place < kPlaces ? place : -1; }

void StreetLook::on_created() {
  const int p = shown_place();
  if (tell) log("[trip] street: " + street_of(p));
  // The town street is the scene as written, so there is nothing to switch.
  if (p < 0) return;
  const auto i = static_cast<std::size_t>(p);
  if (town) town->set_active(false);
  if (!listofsprites.empty()) object().need<engine::SpriteRenderer>().sprite = listofsprites.at(i);
  if (!listofstreets.empty()) listofstreets.at(i).set_active(true);
}

void StreetLook::on_first_frame() {
  const int p = shown_place();
  if (p < 0 || listofstreets.empty()) return;
  // Played after on_created has made the object active. An entry without an AudioSource is simply
  // silent.
  if (auto* sound = listofstreets.at(static_cast<std::size_t>(p)).get<engine::AudioSource>()) sound->play();
}
