/*
 * Turns a pressed choice into a marker, a dotted path and a scene change. The choice number
 * indexes the position and angle lists and also picks the direction in which the dots appear.
 * btn_fun() sets the scene up at once, then one of two routines shows the dots over time, plays
 * the particles and loads the next scene.
 */
#include "flow/game_selection.h"

#include <string>

#include "platform/object/engine.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/ui_button.h"

namespace {

constexpr double kDotSeconds = 0.3;
constexpr double kAfterParticlesSeconds = 1.0;

// Which choices draw their path first to last; all others last to first.
bool ascends(int val) { return val == 2 || val == 3 || val == 4 || val == 6; }

}  // namespace

void GameSelection::describe(engine::TypeBuilder<GameSelection>& t) {
  t.field("listofbtn", &GameSelection::listofbtn);
  t.field("listofpos", &GameSelection::listofpos);
  t.field("listofrotz", &GameSelection::listofrotz);
  t.field("listofdots", &GameSelection::listofdots);
  t.field("listofthings", &GameSelection::listofthings);
  t.action("btn_fun", &GameSelection::btn_fun);
  t.require_min_size(&GameSelection::listofthings, 3);
  t.require_element_has<engine::ParticleEmitter>(&GameSelection::listofthings, 2);
  t.require_each_has<engine::UiButton>(&GameSelection::listofbtn);
  t.require_loaded_scene("btn_fun", "RacingScene");
  // Every choice a button passes needs its place and its angle.
  t.require([](const GameSelection& g, engine::CheckReport& r) {
    for (std::size_t i = 0; i < g.listofbtn.size(); ++i) {
      const engine::SceneObject* o = g.listofbtn.get(i);
      const auto* button = o ? o->get<engine::UiButton>() : nullptr;
      if (!button) continue;
      for (const auto& call : button->on_click) {
        // Calls to other components or actions, and calls without an argument, carry no choice to
        // test.
        if (call.component != "GameSelection" || call.action != "btn_fun" || !call.arg) continue;
        const int v = *call.arg;
        // Negative values are ruled out first, since the cast would turn them into huge indexes.
        // With six positions and six angles, 0 to 5 pass and 6 fails.
        if (v < 0 || static_cast<std::size_t>(v) >= g.listofpos.size() ||
            static_cast<std::size_t>(v) >= g.listofrotz.size()) {
          r.fail("listofpos", "button '" + o->data_id() + "' passes choice " + std::to_string(v) +
                                  ", which needs an entry in both listofpos (" + std::to_string(g.listofpos.size()) +
                                  ") and listofrotz (" + std::to_string(g.listofrotz.size()) + ")");
        }
      }
    }
  });
}

void GameSelection::btn_fun(int val) {
  // Every choice is turned off, not just the pressed one, so a second press cannot start another
  // routine over the same dots.
  for (auto& b : listofbtn) b.need<engine::UiButton>().set_enabled(false);
  const std::size_t choice = engine::list_index(val);
  engine::SceneObject& marker = listofthings.at(1);
  const engine::Vec2 pos = listofpos.at(choice);
  // Placed and turned before it is made active, so the marker does not appear at its old place.
  marker.set_local_position({pos.x, pos.y, 0.0f});
  marker.set_world_euler({0.0f, 0.0f, listofrotz.at(choice)});
  marker.set_active(true);
  // The routines only switch dots on, so all must be off before one starts.
  for (auto& dot : listofdots) dot.set_enabled(false);
  log("val= " + engine::fmt(listofrotz.at(choice)));
  // Choice 4 runs from the first dot, choice 5 from the last.
  start_routine(ascends(val) ? Dotfun() : DotDescfun());
  engine().expect_scene("RacingScene");
}

engine::Routine GameSelection::Dotfun() {
  for (std::size_t i = 0; i < listofdots.size(); ++i) {
    listofdots.at(i).set_enabled(true);
    // The wait follows the last dot too: ten dots take 3 seconds, and with the second after the
    // particles the scene loads after about 4.
    co_await engine::wait_seconds(kDotSeconds);
  }
  listofthings.at(2).need<engine::ParticleEmitter>().play();
  co_await engine::wait_seconds(kAfterParticlesSeconds);
  engine().load_scene("RacingScene");
}

engine::Routine GameSelection::DotDescfun() {
  // A signed counter, because an unsigned one could never fall below 0 to end the loop. An empty
  // list starts at -1 and skips straight to the particles.
  for (long long i = static_cast<long long>(listofdots.size()) - 1; i >= 0; --i) {
    log("list of Dot= " + engine::fmt(static_cast<int>(listofdots.size())));
    listofdots.at(engine::list_index(i)).set_enabled(true);
    co_await engine::wait_seconds(kDotSeconds);
  }
  listofthings.at(2).need<engine::ParticleEmitter>().play();
  co_await engine::wait_seconds(kAfterParticlesSeconds);
  engine().load_scene("RacingScene");
}
