#pragma once
// A small surprise of the trip: a duck family, a balloon, a bird... that comes
// by a little after the scene opens, does its thing and leaves. The map draws
// which one this trip brings (PlaceChoice); each scene that may show one lists
// its surprises, and only the drawn one comes, once. It answers a finger with
// a hop and a squish of its own and its sound (an effect, never a voice), and
// nothing waits for it: no counter moves, the scene goes on with or without it.
// Calm motion makes it slower, with smaller moves.

#include <array>
#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/object/type_builder.h"
#include "shared/run_state.h"

namespace engine {
class AudioSource;
}

// Every surprise a trip may bring; the map draws one of them.
inline constexpr std::array<const char*, 8> kTripSurprises = {"duck",    "balloon", "bird",      "kite",
                                                              "rainbow", "frog",    "butterfly", "cat"};

class TripSurprise : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<TripSurprise>& t);

  std::string name;   // which surprise this is, one of kTripSurprises
  // How it moves: "waddle" (walks with a sway), "drift" (floats with a slow
  // bob), "flutter" (flies with quick bobs), "hop" (jumps along) or "glow"
  // (grows in where it rests and fades away again).
  std::string motion = "drift";
  engine::Vec2 from;   // where it comes from (world units), off the picture for most
  engine::Vec2 rest;   // where it stays a while
  engine::Vec2 to;     // where it leaves to
  float delay = 1.5f;  // seconds after the scene opens
  float travel = 3.0f; // seconds of coming (and of leaving)
  float stay = 5.0f;   // seconds it stays at rest
  // It pops up at `from` and shrinks away at `to` (on the picture), for a way
  // that may not pass under the corner buttons.
  bool grow = false;

  static inline std::string& drawn = run_state.trip_surprise.name;
  static inline bool& shown = run_state.trip_surprise.shown;

  void on_created() override;
  void on_frame() override;
  void on_pointer_pressed() override;

  // On the picture now (come, not gone).
  bool is_out() const { return out_; }

 private:
  void show(bool on);
  engine::Vec2 offset(double t, float share) const;
  double started_ = -1.0;
  double answered_ = -1.0;  // when the last press came; < 0: none
  bool out_ = false;
  bool done_ = false;
  engine::Vec3 rest_scale_{1, 1, 1};
};
