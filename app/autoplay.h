#pragma once
// The autoplay: a player that plays the journey as a child would, through the
// one pointer. Every frame it looks at the scene (the step counter, the tools
// and targets on show, the guiding hands, the enabled buttons, the bars and
// the stops) and presses, drags, holds or waits; it never calls a component's
// action itself. So it finishes any scene from whatever state it finds.
//
// It takes part in the frame as a service and must be added before the
// engine's own services, so that its pointer events reach this frame's input.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/object/service.h"
#include "platform/system/system_service.h"

namespace engine {
class Engine;
}

namespace taxi {

struct AutoplayOptions {
  int car = 0;             // the taxi chosen on the car selection, 0 to 8
  std::uint64_t seed = 1;  // picks among equal choices, such as the map's places
  // Ends after this many scene changes; 0: when the journey is back at the
  // map after the customer.
  int scene_limit = 0;
  // Gives up when nothing moves on for this long in one scene.
  double stall_seconds = 60.0;
  // Every press lands this many pixels (of the 1920x1080 picture) from where
  // it aims, in a direction drawn from the seed: a small child's finger.
  float press_offset_px = 0.0f;
  // Plays by taps alone: switches it on in the store, as a grown-up does in
  // the parents' corner, then taps a tool and where it goes, and holds a
  // control by one tap.
  bool taps = false;
};

struct AutoplaySummary {
  std::vector<std::string> scenes;  // every scene entered, in order
  double simulated_seconds = 0.0;
  std::size_t engine_errors = 0;
  bool finished = false;  // reached the end or the scene limit
  std::string stuck;      // what it was waiting for when it gave up
};

class Autoplay : public engine::Service {
 public:
  explicit Autoplay(AutoplayOptions options);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void input_phase(engine::Engine& engine) override;
  void scene_loaded(engine::Engine& engine) override;

  // Stops and resumes the playing (a test lets random touches have their
  // turn); resumed, it carries on from whatever the scene shows then.
  void set_playing(bool playing);

  // Finished or given up; the pointer is let go and nothing more is done.
  bool done() const;
  AutoplaySummary summary(engine::Engine& engine) const;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// The device as the autoplay sees it: links and quitting are recorded, never
// carried out. Only the autoplay's own end closes a window.
class RecordingSystemService : public engine::SystemService {
 public:
  void quit() override;
  bool quit_asked() const { return quit_asked_; }

 private:
  bool quit_asked_ = false;
};

// Adds the recording device and the autoplay to an engine that has no
// services yet; add the engine's own services after this.
Autoplay& add_autoplay(engine::Engine& engine, const AutoplayOptions& options);

// `taxi --autoplay`: headless or in the window. 0 when the journey was played
// to its end with no engine error, 1 when it was not, 2 for bad input.
int run_autoplay(const Options& options, std::ostream& out, std::ostream& err);

std::string describe(const AutoplaySummary& summary);

}  // namespace taxi
