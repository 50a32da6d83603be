/*
 * Looks customers up in constant tables and keeps the trip's state in run_state, where it outlives
 * a single caller. begin_trip stores the place and clears the shown mark; trip_place then gives
 * the same place to later callers, and first_showing_in_trip uses the mark up. The place from
 * trip_place, with a customer index, is what customer_figure takes.
 */
#include "scenes/customer_cast.h"

#include <array>

#include "shared/run_state.h"

namespace scenes {
namespace {

// Index 0, 1, 2 of each place; the greetings are made by tools/make_sounds.sh,
// the pictures by tools/customer_kit.py.
constexpr std::array<CustomerFigure, kCustomersPerPlace> kNoPlace{{
    {"bear", "customers/customer_0", "voice_hello"},
    {"bunny", "customers/customer_1", "voice_hello"},
    {"girl", "customers/customer_2", "voice_hello"},
}};
// The outer index is the place and the inner one the customer index, so kCast[3][1] is the baker.
// Reordering rows or entries changes whom an already stored pair of numbers means.
constexpr std::array<std::array<CustomerFigure, kCustomersPerPlace>, kCastPlaces> kCast{{
    {{{"grandma", "customers/house_grandma", "greet_grandma"},
      {"dad with a baby", "customers/house_dad_baby", "greet_dad_baby"},
      {"boy with a ball", "customers/house_boy_ball", "greet_boy_ball"}}},
    {{{"teacher", "customers/school_teacher", "greet_teacher"},
      {"girl with a backpack", "customers/school_girl_backpack", "greet_girl_backpack"},
      {"boy with a book", "customers/school_boy_book", "greet_boy_book"}}},
    {{{"jogger", "customers/park_jogger", "greet_jogger"},
      {"girl with a kite", "customers/park_girl_kite", "greet_girl_kite"},
      {"man with a dog", "customers/park_man_dog", "greet_man_dog"}}},
    {{{"lady with bags", "customers/shop_lady_bags", "greet_lady_bags"},
      {"baker", "customers/shop_baker", "greet_baker"},
      {"boy with an ice cream", "customers/shop_boy_ice_cream", "greet_boy_ice_cream"}}},
    {{{"zookeeper", "customers/zoo_zookeeper", "greet_zookeeper"},
      {"penguin", "customers/zoo_penguin", "greet_penguin"},
      {"monkey", "customers/zoo_monkey", "greet_monkey"}}},
    {{{"surfer", "customers/beach_surfer", "greet_surfer"},
      {"girl with a bucket", "customers/beach_girl_bucket", "greet_girl_bucket"},
      {"lifeguard", "customers/beach_lifeguard", "greet_lifeguard"}}},
}};

}  // namespace

// The reference points into a constant table that lives as long as the program, so a caller may
// keep it.
const CustomerFigure& customer_figure(int place, int index) {
  // The index is settled before the place is looked at, so the fallback holds for both tables: (4,
  // 1) gives the penguin, (4, 7) the zookeeper and (-1, 7) the bear.
  const auto at = static_cast<std::size_t>(index >= 0 && index < kCustomersPerPlace ? index : 0);
  if (place < 0 || place >= kCastPlaces) return kNoPlace.at(at);
  return kCast.at(static_cast<std::size_t>(place)).at(at);
}

// The pictures must follow this naming: the baker's arm is customers/shop_baker_arm.
std::string customer_arm(const CustomerFigure& f) { return std::string(f.sprite) + "_arm"; }
std::string customer_wave(const CustomerFigure& f) { return std::string(f.sprite) + "_wave"; }

void begin_trip(int place) {
  // A place off the list, such as 6, is stored as -1, which customer_figure answers from kNoPlace.
  run_state.customer_cast.place = place >= 0 && place < kCastPlaces ? place : -1;
  run_state.customer_cast.named = false;
}

int trip_place() { return run_state.customer_cast.place; }

// Asking changes the answer: the first call after begin_trip gives true, and later ones give false
// until the next begin_trip.
bool first_showing_in_trip() {
  if (run_state.customer_cast.named) return false;
  run_state.customer_cast.named = true;
  return true;
}

}  // namespace scenes
