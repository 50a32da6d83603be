#pragma once
// What every way of running the game starts from: the project, the stored
// settings, the engine with its services and the scripted input, and the
// scene to start in. The headless runner, the screenshot and the window all
// build one.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/settings/settings_store.h"

namespace taxi {

struct Session {
  engine::Project project;
  std::unique_ptr<engine::SettingsStore> settings;
  std::unique_ptr<engine::Engine> engine;
  std::string scene;

  // Loads the start scene; false (with a message on `err`) when it is bad.
  bool load_start_scene(std::ostream& err);
  // The exit status of a run without a window once its frames are done: 1
  // (saying how many on `err`) when the scene's frames logged an engine
  // error, else 0. A run that went wrong never passes for one that went well.
  int run_status(std::ostream& err) const;

  // Engine errors logged before the start scene (the settings store's own).
  std::size_t errors_before_scene = 0;
};

// The assets folder of this run: --assets, else the lookup's, which is then
// named on `err` ("taxi: assets from DIR (installed)") so that a run shows
// which copy of the game's data it plays.
std::filesystem::path assets_dir_for(const Options& o, std::ostream& err);

// Called with the engine before the engine's own services are added; a
// service added here is found before the engine's one of the same kind.
using ServiceHook = std::function<void(engine::Engine&)>;

// Nothing (with a message on `err`) when the project, the scene or the input
// file is bad. The log is echoed to `out`.
std::unique_ptr<Session> open_session(const Options& o, std::ostream& out, std::ostream& err,
                                      const ServiceHook& before_services = {});

}  // namespace taxi
