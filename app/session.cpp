/*
 * Turns the parsed options into a ready session: project, start scene, input script, settings
 * store, then the engine and its services. Bad input is reported on `err` and ends the opening
 * early, before an engine exists. Callers then load the start scene, run their frames and ask for
 * the run's status, which relies on the error count noted when that scene began to load.
 */
#include "app/session.h"

#include <iostream>

#include "app/game_types.h"
#include "flow/adult_check.h"
#include "flow/parents_settings.h"
#include "flow/wind_down.h"
#include "interaction/tap_travel.h"
#include "app/window_bound.h"
#include "platform/input/input_queue.h"
#include "platform/input/input_script.h"
#include "platform/object/log.h"
#include "platform/platform_services.h"
#include "platform/view/screen_area.h"
#include "scenes/trip_surprise.h"

namespace taxi {

std::filesystem::path assets_dir_for(const Options& o, std::ostream& err) {
  if (!o.assets_dir.empty()) return o.assets_dir;
  const engine::AssetsFolder found = engine::find_assets_folder();
  err << "taxi: assets from " << found.path.string() << " (" << found.found_by << ")\n";
  return found.path;
}

std::unique_ptr<Session> open_session(const Options& o, std::ostream& out, std::ostream& err,
                                      const ServiceHook& before_services) {
  auto s = std::make_unique<Session>();
  try {
    s->project = engine::Project::load(assets_dir_for(o, err));
  } catch (const engine::ProjectError& e) {
    err << "taxi: " << engine::escape_controls(e.what()) << "\n";
    return nullptr;
  }
  s->scene = o.scene.empty() ? s->project.first_scene : o.scene;
  if (!s->project.has_scene(s->scene)) {
    err << "taxi: unknown scene '" << engine::escape_controls(s->scene) << "' (the project's scenes are listed in "
        << (s->project.assets_dir / "project.json").string() << ")\n";
    return nullptr;
  }
  // Read before the engine is built, so a bad script costs no set-up; it waits here until the
  // input queue exists to take it.
  std::optional<engine::InputScript> script;
  if (!o.input_file.empty()) {
    // A FIFO or a device would block the run or never end: only a regular file is read.
    std::error_code ec;
    const auto status = std::filesystem::status(o.input_file, ec);
    // A path that is missing or cannot be examined passes this test and is left to from_file,
    // whose exceptions are caught below.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      err << "taxi: " << engine::escape_controls(o.input_file)
          << ": not a regular file (an input script is read from a regular file)\n";
      return nullptr;
    }
    try {
      script = engine::InputScript::from_file(o.input_file);
    } catch (const std::exception& e) {
      err << "taxi: " << engine::escape_controls(e.what()) << "\n";
      return nullptr;
    }
  }

  const engine::TypeRegistry& registry = game_registry();
  // Shared values outlive a session, so they are cleared for each new one. This comes before the
  // seed and the surprise are set, so that no reset can undo them.
  registry.reset_shared_state();
  AdultCheck::reseed(o.seed);
  TripSurprise::drawn = o.surprise;
  // The store is opened before there is an engine log, so its problems are held here and logged
  // once the engine exists.
  std::vector<std::string> settings_problems;
  auto note_problem = [&](const std::string& m) { settings_problems.push_back(m); };
  // A named settings file is used in every mode. Without one, a headless run gets a store in
  // memory and a window opens the default store.
  if (o.settings_file.empty() && o.mode != Options::Mode::Window) {
    // A run without a window is a test or a tool: it never touches the player's own store.
    s->settings = engine::SettingsStore::in_memory();
  } else {
    s->settings = o.settings_file.empty()
                      ? engine::SettingsStore::open_default(note_problem, o.store_keeping)
                      : engine::SettingsStore::open(o.settings_file, note_problem,
                                                    engine::SettingsStore::Place::given, o.store_keeping);
  }
  // The coins are a total: two games on one store each add their own.
  s->settings->keep_as_total("coinvalue");
  // The engine is built on this session's store, so the store must exist first; the order of the
  // session's members destroys the engine before the store and the project.
  s->engine = std::make_unique<engine::Engine>(s->project, registry, *s->settings, o.seed);
  engine::Engine& eng = *s->engine;
  // Echoing starts before the held settings problems are logged, so they reach `out` as well.
  eng.log().echo_to(&out);
  eng.log().set_capacity(10000);
  for (const auto& m : settings_problems) eng.log().error(m);
  if (before_services) before_services(eng);
  if (o.mode == Options::Mode::Window && (o.frames || o.seconds)) eng.add_service(std::make_unique<WindowBound>(o));
  eng.add_service(std::make_unique<TapTravel>());  // the pointer hands it each frame's events first
  engine::add_engine_services(eng);
  eng.add_service(std::make_unique<WindDown>());
  if (o.screen) engine::set_screen_size(eng, o.screen->first, o.screen->second);
  parents::apply_stored(eng, o.calm_by_default);
  // The queue is used at once, so this must follow the adding of the engine's services.
  if (script) eng.service<engine::InputQueue>()->set_script(std::make_unique<engine::InputScript>(std::move(*script)));
  return s;
}

bool Session::load_start_scene(std::ostream& err) {
  // Noted before loading, so errors logged while the scene loads count against the run and the
  // earlier settings problems do not.
  errors_before_scene = engine->log().error_count();
  // A load can succeed and still leave problems behind; either sign counts as bad data.
  if (!engine->load_scene_now(scene) || !engine->load_problems().empty()) {
    err << "taxi: scene '" << engine::escape_controls(scene) << "' has bad data (see the lines above)\n";
    return false;
  }
  return true;
}

int Session::run_status(std::ostream& err) const {
  // With 2 errors noted before the scene and 5 in the log now, 3 belong to the run and the status
  // is 1.
  const std::size_t errors = engine->log().error_count() - errors_before_scene;
  if (errors == 0) return 0;
  err << "taxi: the run logged " << errors << " engine error(s) (the [engine error] lines above)\n";
  return 1;
}

}  // namespace taxi
