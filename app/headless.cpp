/*
 * Steps a session through a set number of frames without a window, or checks the project's data
 * without building an engine. Both start from the same assets lookup and send their complaints to
 * `err`, so `out` carries only the log or the verdict.
 */
#include "app/headless.h"

#include <cmath>
#include <iostream>

#include "app/game_types.h"
#include "app/session.h"
#include "flow/web_address.h"
#include "platform/headless_backend.h"
#include "platform/object/log.h"
#include "platform/system/system_service.h"
#include "platform/object/scene_checker.h"
#include "platform/view/sprite_manifest.h"

namespace taxi {

long long frames_to_run(const Options& o, double default_seconds) {
  // An explicit frame count wins over seconds. Seconds are rounded, not cut, so a quotient just
  // under a whole number loses no frame: 10 s at 1/60 s gives 600.
  if (o.frames) return *o.frames;
  return static_cast<long long>(std::llround(o.seconds.value_or(default_seconds) / engine::Engine::kHeadlessFrame));
}

int run_headless(const Options& o, std::ostream& out, std::ostream& err) {
  // Each frame goes through the back end a window would draw and play it with; this one records it.
  engine::HeadlessBackend backend;
  // The back end is declared before the session, so it outlives the engine that uses its service.
  auto session = open_session(o, out, err, [&](engine::Engine& e) { e.add_service(backend.system_service(e.log())); });
  if (!session || !session->load_start_scene(err)) return 2;
  const long long frames = frames_to_run(o, 10.0);
  for (long long i = 0; i < frames; ++i) engine::run_frame(*session->engine, backend);
  out.flush();
  return session->run_status(err);
}

int run_check(const Options& o, std::ostream& out, std::ostream& err) {
  std::optional<engine::Project> project;
  try {
    project = engine::Project::load(assets_dir_for(o, err));
  } catch (const engine::ProjectError& e) {
    err << "taxi: " << engine::escape_controls(e.what()) << "\n";
    return 2;
  }
  // Problems from all three sources are gathered before reporting, so one check lists them
  // together.
  auto problems = engine::check_project(*project, game_registry());
  // The sprite manifest is data like the scenes: the run would log the same.
  for (auto& p : engine::read_sprite_manifest(engine::sprite_manifest_file(project->assets_dir)).problems) {
    problems.push_back(std::move(p));
  }
  for (auto& p : flow::web_address_problems(*project)) problems.push_back(std::move(p));
  for (const auto& p : problems) err << engine::escape_controls(p) << "\n";
  if (!problems.empty()) {
    err << "taxi: " << problems.size() << " problem(s) in the scene data\n";
    return 2;
  }
  out << "All " << project->scenes.size() << " scenes are sound.\n";
  return 0;
}

}  // namespace taxi
