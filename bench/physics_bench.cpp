// One physics step with the car on its wheel joints, 150 trigger volumes and
// one dragged tool passing through them, entries and exits dispatched.
// Target: under 0.1 ms a step on one core.

#include <benchmark/benchmark.h>

#include <string>

#include "app/game_types.h"
#include "platform/object/component.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/object/scene_object.h"
#include "platform/object/type_registry.h"
#include "platform/physics/physics_service.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"

namespace {

// Counts the reports, as a target's trigger component would react to them.
class Counter : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<Counter>&) {}
  void on_trigger_entered(engine::SceneObject&) override { ++entries; }
  void on_trigger_left(engine::SceneObject&) override { ++exits; }
  void on_trigger_entered_2d(engine::SceneObject&) override { ++entries; }
  void on_trigger_left_2d(engine::SceneObject&) override { ++exits; }
  static inline long entries = 0;
  static inline long exits = 0;
};

std::string scene(bool flat_volumes) {
  std::string s = R"({"objects": [
    {"id": "road", "position": [0, -2, 0], "components": [{"type": "PhysicsBox", "size": [400, 1]}]},
    {"id": "frame", "components": [
      {"type": "PhysicsBody"}, {"type": "PhysicsBox", "size": [3, 0.6]},
      {"type": "WheelJoint", "connected_body": "front", "anchor": [1, -0.8], "use_motor": true, "motor_speed": -360, "max_motor_torque": 200},
      {"type": "WheelJoint", "connected_body": "back", "anchor": [-1, -0.8], "use_motor": true, "motor_speed": -360, "max_motor_torque": 200}],
     "children": [{"id": "probe", "position": [1.4, 0, 0], "components": [{"type": "PhysicsBox", "size": [0.2, 0.2], "is_trigger": true}, {"type": "Counter"}]}]},
    {"id": "front", "position": [1, -0.8, 0], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.45}]},
    {"id": "back", "position": [-1, -0.8, 0], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.45}]},
    {"id": "tool", "position": [0, 20, 0], "components": [)";
  // The tool is of the volumes' family, or it would meet none of them: a 2D
  // trigger on a weightless dynamic body, which the object moves.
  s += flat_volumes ? R"({"type": "PhysicsBody", "gravity_scale": 0}, {"type": "PhysicsBox", "size": [0.5, 0.5], "is_trigger": true})"
                    : R"({"type": "BoxCollider", "size": [0.5, 0.5, 1]})";
  s += R"(, {"type": "Counter"}]})";
  for (int i = 0; i < 150; ++i) {
    const std::string x = std::to_string((i % 30) * 1.0);
    const std::string y = std::to_string(20.0 + (i / 30) * 1.0);
    const std::string collider = flat_volumes ? R"({"type": "PhysicsBox", "size": [0.5, 0.5], "is_trigger": true})"
                                              : R"({"type": "BoxCollider", "size": [0.5, 0.5, 1]})";
    s += R"(, {"id": "v)" + std::to_string(i) + R"(", "position": [)" + x + ", " + y + R"(, 0], "components": [)" +
         collider + R"(, {"type": "Counter"}]})";
  }
  return s + "]}";
}

void physics_step(benchmark::State& state, bool flat_volumes) {
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  registry.add<Counter>("Counter");
  engine::Project project;
  project.first_scene = "Bench";
  project.scenes = {"Bench"};
  auto settings = engine::SettingsStore::in_memory();
  engine::Engine eng(project, registry, *settings);
  engine::add_engine_services(eng);
  if (!eng.load_scene_text(scene(flat_volumes), "Bench")) state.SkipWithError("scene did not load");
  eng.run_frames(2);
  auto* ph = engine::physics(eng);
  engine::SceneObject* tool = nullptr;
  for (const auto& o : eng.objects()) {
    if (o->data_id() == "tool") tool = o.get();
  }
  Counter::entries = Counter::exits = 0;
  int step = 0;
  for (auto _ : state) {
    // The held tool sweeps along the rows of volumes, as a finger drags it.
    const int t = step++ % 600;
    tool->set_world_position({static_cast<float>(t % 120) * 0.25f, 20.0f + static_cast<float>(t / 120), 0.0f});
    ph->physics_step(eng, project.physics_step);
  }
  state.counters["entries"] = benchmark::Counter(static_cast<double>(Counter::entries));
  state.counters["exits"] = benchmark::Counter(static_cast<double>(Counter::exits));
  // A whole sweep that meets nothing measures no reports at all.
  if (state.iterations() >= 600 && Counter::entries == 0) state.SkipWithError("the tool entered no volume");
}

void BM_PhysicsStep_BoxVolumes(benchmark::State& s) { physics_step(s, false); }
void BM_PhysicsStep_FlatVolumes(benchmark::State& s) { physics_step(s, true); }

BENCHMARK(BM_PhysicsStep_BoxVolumes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_FlatVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
