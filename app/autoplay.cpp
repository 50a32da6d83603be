// The autoplay as a service: the summary it leaves, how it is added to an
// engine, and `taxi --autoplay` headless or in the window.

#include "app/autoplay.h"

#include <cstdio>
#include <iostream>

#include "app/autoplay_state.h"
#include "app/headless.h"
#include "app/quit_signals.h"
#include "app/session.h"
#include "platform/object/engine.h"
#include "platform/sdl/game_window.h"

namespace taxi {

// --- the service ---

Autoplay::Autoplay(AutoplayOptions options) : s_(std::make_unique<State>(options)) {}
// Defaulted here rather than in the header, where State is only declared: destroying the
// unique_ptr needs the complete type.
Autoplay::~Autoplay() = default;

void Autoplay::input_phase(engine::Engine& engine) { s_->frame(engine); }
void Autoplay::scene_loaded(engine::Engine& engine) { s_->entered(engine); }
bool Autoplay::done() const { return s_->finished; }

void Autoplay::set_playing(bool playing) {
  // Only the change from stopped to playing raises resumed. A repeated set_playing(true) therefore
  // leaves the cooldowns, the tried targets and the stall clock as they are; the next frame() sees
  // the flag and clears it.
  if (playing && !s_->playing) s_->resumed = true;
  s_->playing = playing;
}

AutoplaySummary Autoplay::summary(engine::Engine& engine) const {
  AutoplaySummary out;
  out.scenes = s_->scenes;
  // Once the run has ended the time stays at the moment of the end, however many frames follow.
  // Before that the clock's present time is given, so a summary can be taken in the middle of a
  // run.
  out.simulated_seconds = s_->finished ? s_->ended_at : engine.clock().time();
  out.engine_errors = engine.log().error_count();
  // This is reached and not State::finished, because giving up sets finished as well; only
  // finish() sets reached.
  out.finished = s_->reached;
  out.stuck = s_->stuck;
  return out;
}

void RecordingSystemService::quit() {
  quit_asked_ = true;
  requests_.push_back({Request::Kind::Quit, {}});
}

Autoplay& add_autoplay(engine::Engine& engine, const AutoplayOptions& options) {
  // The recording device must be in place by the time a run ends: State looks it up by type to end
  // the run.
  engine.add_service(std::make_unique<RecordingSystemService>()).set_log(&engine.log());
  return engine.add_service(std::make_unique<Autoplay>(options));
}

std::string describe(const AutoplaySummary& s) {
  std::string out = s.finished ? "autoplay finished: " : "autoplay did not finish: ";
  out += std::to_string(s.scenes.size()) + " scene(s)";
  // The first name opens the bracket and the later ones follow a comma, so Splash and Loading give
  // " (Splash, Loading)". An empty list leaves out both brackets.
  for (std::size_t i = 0; i < s.scenes.size(); ++i) out += (i == 0 ? " (" : ", ") + s.scenes[i];
  if (!s.scenes.empty()) out += ")";
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", s.simulated_seconds);
  out += " in " + std::string(secs) + " s of game time, " + std::to_string(s.engine_errors) + " engine error(s)";
  if (!s.stuck.empty()) out += "; stuck waiting for " + s.stuck;
  return out;
}

int run_autoplay(const Options& o, std::ostream& out, std::ostream& err) {
  AutoplayOptions ao;
  ao.car = o.car;
  ao.seed = o.seed;
  ao.taps = o.taps;
  // Set by the callback given to open_session, and used below without a null check, so a session
  // may only come back after that callback has run. The engine owns the object; this pointer must
  // not outlive the session.
  Autoplay* player = nullptr;
  auto session = open_session(o, out, err, [&](engine::Engine& e) { player = &add_autoplay(e, ao); });
  if (!session) return 2;
  engine::Engine& eng = *session->engine;
  if (o.mode == Options::Mode::Window) {
    std::string problem;
    engine::sdl::WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    auto window = engine::sdl::GameWindow::open(eng, wo, problem);
    if (!window) {
      err << "taxi: cannot open the game's window: " << problem << ".\n"
          << "Without a display, use --autoplay --headless.\n";
      return 2;
    }
    quit_window_on_hangup();
    if (!session->load_start_scene(err)) return 2;
    window->run();
  } else {
    if (!session->load_start_scene(err)) return 2;
    // Far more than any journey takes; a stuck scene gives up long before.
    const long long frames = frames_to_run(o, 1800.0);
    // Ends at whichever comes first, the frame budget or the autoplay's own end. A budget that
    // runs out leaves reached false, so the result is 1.
    for (long long i = 0; i < frames && !player->done(); ++i) eng.run_frame();
  }
  session->settings->save_before_closing();
  const AutoplaySummary s = player->summary(eng);
  out << describe(s) << "\n";
  out.flush();
  // A journey played to its end still returns 1 if the engine logged an error on the way.
  return s.finished && s.engine_errors == 0 ? 0 : 1;
}

}  // namespace taxi
