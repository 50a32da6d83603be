#pragma once
// A headless engine over fixture scenes, with an in-memory settings store and
// the log kept for assertions. Scene data is given as JSON text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_registry.h"
#include "platform/settings/settings_store.h"

namespace taxi_test {

// A directory of its own under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes a scene file into the project's folder; the scene becomes one of the project's.
void write_scene(engine::Project& project, const std::string& name, std::string_view json);

// The object with this scene-data id (active or not); throws when there is none.
engine::SceneObject& object_by_id(engine::Engine& e, const std::string& id);
template <class T>
T& component_by_id(engine::Engine& e, const std::string& id) {
  T* c = object_by_id(e, id).get<T>();
  if (!c) throw std::runtime_error("object '" + id + "' has no such component");
  return *c;
}

// Queues a scripted pointer event at a world point, or on the named object.
void push_pointer(engine::Engine& e, engine::PointerEvent::Kind kind, const engine::Vec2& world);
void push_pointer_on(engine::Engine& e, engine::PointerEvent::Kind kind, const std::string& object_name);
// The same, then one frame.
void pointer_frame(engine::Engine& e, engine::PointerEvent::Kind kind, const engine::Vec2& world);
void pointer_frame_on(engine::Engine& e, engine::PointerEvent::Kind kind, const std::string& object_name);

// The engine as the game builds it, for every harness: the game's and the
// probe's kinds (and a test's own) at a new run's start values, a settings
// store, then the engine's services. `before_services` adds what must come
// first, as `taxi --autoplay` adds the autoplay.
class GameEngine {
 public:
  GameEngine(const engine::Project& project, std::unique_ptr<engine::SettingsStore> settings, std::uint64_t seed,
             const std::function<void(engine::TypeRegistry&)>& extra_kinds = {},
             const std::function<void(engine::Engine&)>& before_services = {});
  ~GameEngine();

  engine::TypeRegistry& registry() { return registry_; }
  engine::SettingsStore& settings() { return *settings_; }
  engine::Engine& engine() { return *engine_; }

 private:
  engine::TypeRegistry registry_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::Engine> engine_;
};

class TestWorld {
 public:
  // The game's and the test's kinds are registered; fixture scenes and
  // prefabs are written to a project folder of the world's own.
  TestWorld();
  // Also registers a test's own component kinds.
  explicit TestWorld(const std::function<void(engine::TypeRegistry&)>& extra_kinds);
  ~TestWorld();

  engine::Engine& engine() { return game_->engine(); }
  engine::Log& log() { return engine().log(); }
  engine::SettingsStore& settings() { return game_->settings(); }
  engine::Project& project() { return project_; }

  // The game's own sprites (and their manifest) become this world's, without
  // writing anything into the source tree.
  void link_shipped_sprites();
  // Writes a scene or prefab file; the scene becomes one of the project's.
  void add_scene(const std::string& name, std::string_view json);
  void add_prefab(const std::string& name, std::string_view json);
  // Writes and loads scene text at once; fails the test on any data problem.
  void load(std::string_view json, const std::string& name = "Fixture");
  // Loads scene text, returning the problems instead.
  std::vector<std::string> load_with_problems(std::string_view json, const std::string& name = "Fixture");

  // The object with this scene-data id (active or not).
  engine::SceneObject& object(const std::string& id) { return object_by_id(engine(), id); }
  template <class T>
  T& component(const std::string& id) {
    return component_by_id<T>(engine(), id);
  }

  void frames(int n) { engine().run_frames(n); }
  void seconds(double s) { engine().run_seconds(s); }

  // Log lines since the last call (and clears them).
  std::vector<std::string> take_log();
  std::vector<std::string> errors() const { return game_->engine().log().errors(); }

 private:
  TempDir dir_;
  engine::Project project_;
  std::unique_ptr<GameEngine> game_;
};


}  // namespace taxi_test
