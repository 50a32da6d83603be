#include "app/headless.h"

#include <iostream>

#include "app/game_types.h"
#include "platform/input/input_queue.h"
#include "platform/input/input_script.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_checker.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"

namespace taxi {

namespace {

std::optional<engine::Project> load_project(const Options& o, std::ostream& err) {
  try {
    return engine::Project::load(o.assets_dir.empty() ? engine::default_assets_dir() : std::filesystem::path(o.assets_dir));
  } catch (const engine::ProjectError& e) {
    err << "taxi: " << e.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace

int run_headless(const Options& o, std::ostream& out, std::ostream& err) {
  auto project = load_project(o, err);
  if (!project) return 2;
  const std::string scene = o.scene.empty() ? project->first_scene : o.scene;
  if (!project->has_scene(scene)) {
    err << "taxi: unknown scene '" << scene << "' (the project's scenes are listed in "
        << (project->assets_dir / "project.json").string() << ")\n";
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (!o.input_file.empty()) {
    try {
      script = engine::InputScript::from_file(o.input_file);
    } catch (const std::exception& e) {
      err << "taxi: " << e.what() << "\n";
      return 2;
    }
  }

  const engine::TypeRegistry& registry = game_registry();
  registry.reset_shared_state();
  std::vector<std::string> settings_problems;
  auto settings = engine::SettingsStore::open(
      o.settings_file.empty() ? engine::default_settings_file() : std::filesystem::path(o.settings_file),
      [&](const std::string& m) { settings_problems.push_back(m); });
  engine::Engine eng(*project, registry, *settings, o.seed);
  eng.log().echo_to(&out);
  eng.log().set_capacity(10000);
  for (const auto& m : settings_problems) eng.log().error(m);
  engine::add_engine_services(eng);
  if (script) eng.service<engine::InputQueue>()->set_script(std::make_unique<engine::InputScript>(std::move(*script)));

  if (!eng.load_scene_now(scene) || !eng.load_problems().empty()) {
    err << "taxi: scene '" << scene << "' has bad data (see the lines above)\n";
    return 2;
  }
  const long long frames = o.frames ? *o.frames
                                    : static_cast<long long>(std::llround(o.seconds.value_or(10.0) /
                                                                          engine::Engine::kHeadlessFrame));
  for (long long i = 0; i < frames; ++i) eng.run_frame();
  out.flush();
  return 0;
}

int run_check(const Options& o, std::ostream& out, std::ostream& err) {
  auto project = load_project(o, err);
  if (!project) return 2;
  const auto problems = engine::check_project(*project, game_registry());
  for (const auto& p : problems) err << p << "\n";
  if (!problems.empty()) {
    err << "taxi: " << problems.size() << " problem(s) in the scene data\n";
    return 2;
  }
  out << "All " << project->scenes.size() << " scenes are sound.\n";
  return 0;
}

}  // namespace taxi
