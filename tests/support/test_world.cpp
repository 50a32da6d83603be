/*
 * Builds a headless engine over a throwaway project folder and drives it with scene text and
 * scripted pointer events. Scene and prefab text is written to that folder first, and scenes are
 * then loaded by name. GameEngine assembles registry, engine and services in a fixed order;
 * TestWorld puts the folder, the project settings and a fixed seed around it. Input goes through
 * the engine's queue and needs a frame to run after it, which the pointer_frame helpers do.
 */
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/game_types.h"
#include "flow/parents_settings.h"
#include "flow/wind_down.h"
#include "interaction/tap_travel.h"
#include "platform/platform_services.h"
#include "tests/support/probe.h"

namespace taxi_test {

GameEngine::GameEngine(const engine::Project& project, std::unique_ptr<engine::SettingsStore> settings,
                       std::uint64_t seed, const std::function<void(engine::TypeRegistry&)>& extra_kinds,
                       const std::function<void(engine::Engine&)>& before_services)
    : settings_(std::move(settings)) {
  // Every kind, a test's own included, is registered before the shared state is reset and the
  // engine is built on the registry.
  taxi::register_game_types(registry_);
  register_probe(registry_);
  if (extra_kinds) extra_kinds(registry_);
  registry_.reset_shared_state();
  // The engine is the last member declared, so it is destroyed before the registry and settings it
  // was built from.
  engine_ = std::make_unique<engine::Engine>(project, registry_, *settings_, seed);
  // The hook sees an engine to which this constructor has added no service yet.
  if (before_services) before_services(*engine_);
  engine_->add_service(std::make_unique<TapTravel>());
  engine::add_engine_services(*engine_);
  engine_->add_service(std::make_unique<WindDown>());
  parents::apply_stored(*engine_, false);
}

GameEngine::~GameEngine() = default;

// The null becomes an empty function, which GameEngine skips.
TestWorld::TestWorld() : TestWorld(nullptr) {}

TestWorld::TestWorld(const std::function<void(engine::TypeRegistry&)>& extra_kinds) {
  // The folder already exists here, and it outlives the engine because dir_ is declared before
  // game_.
  project_.assets_dir = dir_.path();
  std::filesystem::create_directories(dir_.path() / "scenes");
  std::filesystem::create_directories(dir_.path() / "prefabs");
  project_.first_scene = "Fixture";
  project_.sorting_layers = {"Background", "Default", "layer1", "UI"};
  // The constant seed gives each run the same start.
  game_ = std::make_unique<GameEngine>(project_, engine::SettingsStore::in_memory(), 7, extra_kinds);
}

TestWorld::~TestWorld() = default;

void TestWorld::load(std::string_view json, const std::string& name) {
  const auto problems = load_with_problems(json, name);
  // ADD_FAILURE does not stop the test, so each problem is reported.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

namespace {
void write_file(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}
}  // namespace

void TestWorld::link_shipped_sprites() {
  // Throws if the link already exists, so call it once per world.
  std::filesystem::create_directory_symlink(std::filesystem::path(TAXI_SOURCE_DIR) / "assets" / "sprites",
                                            dir_.path() / "sprites");
}

void write_scene(engine::Project& project, const std::string& name, std::string_view json) {
  write_file(project.scene_path(name), json);
  // Rewriting a scene replaces its text without listing the name twice.
  if (!project.has_scene(name)) project.scenes.push_back(name);
}

engine::SceneObject& object_by_id(engine::Engine& e, const std::string& id) {
  for (const auto& o : e.objects()) {
    // A gone object still in the list is passed over, so it cannot stand in for a later one with
    // the same id.
    if (o->data_id() == id && !o->is_gone()) return *o;
  }
  throw std::runtime_error("no object with id '" + id + "'");
}

void push_pointer(engine::Engine& e, engine::PointerEvent::Kind kind, const engine::Vec2& world) {
  engine::PointerEvent event;
  event.kind = kind;
  event.world = world;
  e.service<engine::InputQueue>()->push(event);
}

void push_pointer_on(engine::Engine& e, engine::PointerEvent::Kind kind, const std::string& object_name) {
  engine::PointerEvent event;
  event.kind = kind;
  event.object_name = object_name;
  e.service<engine::InputQueue>()->push(event);
}

void pointer_frame(engine::Engine& e, engine::PointerEvent::Kind kind, const engine::Vec2& world) {
  push_pointer(e, kind, world);
  e.run_frames(1);
}

void pointer_frame_on(engine::Engine& e, engine::PointerEvent::Kind kind, const std::string& object_name) {
  push_pointer_on(e, kind, object_name);
  e.run_frames(1);
}

void TestWorld::add_scene(const std::string& name, std::string_view json) { write_scene(project_, name, json); }

void TestWorld::add_prefab(const std::string& name, std::string_view json) {
  write_file(project_.prefab_path(name), json);
}

std::vector<std::string> TestWorld::load_with_problems(std::string_view json, const std::string& name) {
  add_scene(name, json);
  engine().load_scene_now(name);
  return engine().load_problems();
}

std::vector<std::string> TestWorld::take_log() {
  // This is a copy, so clearing the log leaves it intact.
  auto lines = engine().log().lines();
  engine().log().clear();
  return lines;
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("tinytaxi-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code keeps the destructor from throwing; remove_all deletes a symlink itself, not
  // the sprites it points to.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace taxi_test
