#pragma once
// One run of the game over a settings file, as after a restart: its own
// project folder, registry, store and engine, with shared values at their
// start values. Two runs over the same file are two launches of the app.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_registry.h"
#include "platform/settings/settings_store.h"
#include "tests/support/test_world.h"

namespace taxi_test {

class FileRun {
 public:
  FileRun(const std::filesystem::path& assets, const std::filesystem::path& settings_file);

  engine::Engine& engine() { return *engine_; }
  engine::SettingsStore& settings() { return *settings_; }
  const std::vector<std::string>& store_errors() const { return store_errors_; }

  void add_scene(const std::string& name, std::string_view json);
  bool load(const std::string& name);
  engine::SceneObject& object(const std::string& id) { return object_by_id(*engine_, id); }
  template <class T>
  T& component(const std::string& id) {
    return component_by_id<T>(*engine_, id);
  }

 private:
  engine::Project project_;
  engine::TypeRegistry registry_;
  std::vector<std::string> store_errors_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace taxi_test
