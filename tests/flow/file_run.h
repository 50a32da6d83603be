#pragma once
// One run of the game over a settings file, as after a restart: its own
// project folder and the test world's engine over that file, with shared
// values at their start values. Two runs over the same file are two launches
// of the app.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_object.h"
#include "platform/settings/settings_store.h"
#include "tests/support/test_world.h"

namespace taxi_test {

class FileRun {
 public:
  FileRun(const std::filesystem::path& assets, const std::filesystem::path& settings_file);

  engine::Engine& engine() { return game_->engine(); }
  engine::SettingsStore& settings() { return game_->settings(); }
  const std::vector<std::string>& store_errors() const { return store_errors_; }

  void add_scene(const std::string& name, std::string_view json);
  bool load(const std::string& name);
  engine::SceneObject& object(const std::string& id) { return object_by_id(engine(), id); }
  template <class T>
  T& component(const std::string& id) {
    return component_by_id<T>(engine(), id);
  }

 private:
  engine::Project project_;
  std::vector<std::string> store_errors_;
  std::unique_ptr<GameEngine> game_;
};

}  // namespace taxi_test
