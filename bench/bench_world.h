#pragma once
// The benchmarks' world: a headless engine with the game's kinds and an
// in-memory settings store, over one generated scene written to a folder of
// its own under the system's temporary folder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"

namespace bench {

struct BenchWorld {
  std::filesystem::path dir;
  engine::Project project;
  std::unique_ptr<engine::SettingsStore> settings = engine::SettingsStore::in_memory();
  std::unique_ptr<engine::Engine> eng;

  // `folder` names the temporary folder; the scene becomes the project's first.
  BenchWorld(const std::string& folder, const std::string& scene, const std::string& json,
             std::vector<std::string> sorting_layers = {})
      : dir(std::filesystem::temp_directory_path() / folder) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / (scene + ".json")) << json;
    project.assets_dir = dir;
    project.first_scene = scene;
    project.scenes = {scene};
    if (!sorting_layers.empty()) project.sorting_layers = std::move(sorting_layers);
    start();
  }
  // Over a project the benchmark set up itself (its own folder, or the game's assets read as they are).
  explicit BenchWorld(engine::Project over) : dir(over.assets_dir), project(std::move(over)) { start(); }

  void start() {
    eng = std::make_unique<engine::Engine>(project, taxi::game_registry(), *settings);
    engine::add_engine_services(*eng);
  }

  // Queues a scripted pointer event at a world point, for the next frame.
  void pointer(engine::PointerEvent::Kind kind, float x, float y) {
    engine::PointerEvent e;
    e.kind = kind;
    e.world = engine::Vec2{x, y};
    eng->service<engine::InputQueue>()->push(e);
  }
};

}  // namespace bench
