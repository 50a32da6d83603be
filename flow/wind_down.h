#pragma once
// The wind-down timer a grown-up sets in the parents' corner: after that many
// minutes of play the game lets the child finish the scene in hand, and the
// scene the game goes to next is the sleep scene instead. Play is counted in
// whole minutes in the settings store ("winddownplayed"), so a restart does
// not start the wind-down again; the seconds of the minute under way are this
// service's own, for the run. Off (the default) it counts nothing.

#include "platform/object/service.h"

namespace engine {
class Engine;
}

class WindDown : public engine::Service {
 public:
  static constexpr const char* kSleepScene = "Sleep";

  // Time of play is counted while the timer is set and the child is not asleep.
  void animate_phase(engine::Engine& engine, double dt) override;
  // Leaving the sleep scene gives the music channel back its stored volume.
  void scene_loaded(engine::Engine& engine) override;

  double seconds_into_minute() const { return seconds_; }
  // A timer set anew counts from the start of a minute.
  void restart() { seconds_ = 0.0; }

 private:
  double seconds_ = 0.0;
};

// The engine's wind-down, or null when it has none.
WindDown* wind_down(engine::Engine& engine);
