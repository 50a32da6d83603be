// The service-scene workload of /work/shared/peers (W1) in the game's own
// scene format: objects pulsing their scale with the idle tween, the car on
// two wheel joints driving along a road of trigger sensors that count its
// entries, headless frames of 1/60 s. Each run loads the scene, plays its
// first frame (bodies made, first-frame moments) and then the 600 frames
// measured; the figures are per frame, with the engine's own time (the frame
// less Box2D's world steps) per sensor and per tween.
//
// W1Whole times what LOVE's own timer times: from an empty engine through
// loading the scene to the last of N frames, the first frame (bodies made,
// first-frame moments) included; bench/w1_side_by_side.sh takes the
// difference of 600 frames and 0 over 600, as for LOVE.
//
// Goals: the whole frame at 300 tweens and 150 sensors no longer than LOVE's
// (bench/w1_side_by_side.sh runs both), the engine's own time at most 2 us,
// at most 10 ns per sensor and 5 ns per tween.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>

#include "app/game_types.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"
#include "platform/physics/physics_service.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"

namespace {

constexpr int kFrames = 600;

std::string num(double v) { return std::to_string(v); }

// The same scene as the peers' make_w1.py writes.
std::string w1_scene(int tweens, int sensors) {
  auto counter = [](const std::string& name) {
    return R"({"type": "CarTriggerScene", "parent_name": ")" + name + R"(", "child_name": "Sensor"})";
  };
  auto joint = [](const char* wheel, double x) {
    return R"({"type": "WheelJoint", "connected_body": ")" + std::string(wheel) + R"(", "anchor": [)" + num(x) +
           R"(, -0.8], "use_motor": true, "motor_speed": -1000, "max_motor_torque": 10000, "frequency": 4,)"
           R"( "damping_ratio": 0.7, "suspension_angle": 90})";
  };
  std::string s = R"({"objects": [
    {"id": "ground", "name": "Ground", "position": [100, -1],
     "components": [{"type": "PhysicsBox", "size": [400, 2], "friction": 0.2}]},
    {"id": "frame", "name": "Frame", "position": [0, 1.2], "components": [
      {"type": "PhysicsBody", "mass": 2.88, "angular_damping": 0},
      {"type": "PhysicsBox", "size": [2.4, 1.2], "friction": 0.2}, )" +
                  joint("wheel_back", -0.8) + ", " + joint("wheel_front", 0.8) + ", " + counter("Frame") + "]}";
  for (auto [id, name, x] : {std::tuple{"wheel_back", "WheelBack", -0.8}, std::tuple{"wheel_front", "WheelFront", 0.8}}) {
    s += std::string(R"(, {"id": ")") + id + R"(", "name": ")" + name + R"(", "position": [)" + num(x) +
         R"(, 0.4], "components": [{"type": "PhysicsBody", "mass": 0.50265482, "angular_damping": 0},)"
         R"( {"type": "PhysicsCircle", "radius": 0.4, "friction": 0.9}, )" +
         counter(name) + "]}";
  }
  for (int i = 1; i <= sensors; ++i) {
    s += R"(, {"id": "s)" + std::to_string(i) + R"(", "name": "Sensor", "position": [)" + num(i * 1.5) +
         R"(, 1], "components": [)"
         R"({"type": "PhysicsBox", "size": [0.1, 0.1], "offset": [0, 1000], "is_trigger": true},)"
         R"( {"type": "PhysicsBox", "size": [0.5, 3], "is_trigger": true}]})";
  }
  for (int i = 1; i <= tweens; ++i) {
    s += R"(, {"id": "p)" + std::to_string(i) + R"(", "name": "Pulse", "position": [)" + num((i % 30) * 0.5) + ", " +
         num(10 + (i / 30) * 0.5) + R"(], "components": [{"type": "Scale_script", "scale_pos": [1.2, 1.2]}]})";
  }
  return s + "]}";
}

void W1(benchmark::State& state) {
  const int tweens = static_cast<int>(state.range(0));
  const int sensors = static_cast<int>(state.range(1));
  const std::string scene = w1_scene(tweens, sensors);
  engine::Project project;
  project.first_scene = "W1";
  project.scenes = {"W1"};
  auto settings = engine::SettingsStore::in_memory();
  double frame_seconds = 0.0, box2d_seconds = 0.0;
  long entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto eng = std::make_unique<engine::Engine>(project, taxi::game_registry(), *settings);
    engine::add_engine_services(*eng);
    if (!eng->load_scene_text(scene, "W1")) state.SkipWithError("the W1 scene did not load");
    // The first frame makes the bodies and runs the first-frame moments, as
    // the peers do while loading.
    eng->run_frame();
    auto* physics = engine::physics(*eng);
    physics->time_box2d(true);
    state.ResumeTiming();
    const auto began = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) eng->run_frame();
    frame_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    box2d_seconds += physics->box2d_seconds();
    state.PauseTiming();
    for (const std::string& line : eng->log().lines()) entries += line.rfind("car Flag1", 0) == 0 ? 1 : 0;
    eng.reset();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  const double frame_us = frame_seconds / frames * 1e6;
  const double own_us = (frame_seconds - box2d_seconds) / frames * 1e6;
  state.counters["frame_us"] = frame_us;
  state.counters["box2d_us"] = box2d_seconds / frames * 1e6;
  state.counters["own_us"] = own_us;
  state.counters["own_ns_per_sensor"] = own_us * 1000.0 / sensors;
  if (tweens > 0) state.counters["own_ns_per_tween"] = own_us * 1000.0 / tweens;
  // LOVE's run counts 128 at 150 sensors.
  state.counters["entries"] = static_cast<double>(entries) / static_cast<double>(state.iterations());
}

// The peers' workload, then each dimension scaled on its own.
BENCHMARK(W1)
    ->ArgNames({"tweens", "sensors"})
    ->Args({300, 150})
    ->Args({300, 1500})
    ->Args({300, 6000})
    ->Args({3000, 150})
    ->Args({30000, 150})
    ->Args({0, 150})  // what is left without the tweens
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void W1Whole(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const std::string scene = w1_scene(300, 150);
  engine::Project project;
  project.first_scene = "W1";
  project.scenes = {"W1"};
  auto settings = engine::SettingsStore::in_memory();
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto eng = std::make_unique<engine::Engine>(project, taxi::game_registry(), *settings);
    engine::add_engine_services(*eng);
    state.ResumeTiming();
    const auto began = std::chrono::steady_clock::now();
    if (!eng->load_scene_text(scene, "W1")) state.SkipWithError("the W1 scene did not load");
    for (int f = 0; f < frames; ++f) eng->run_frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.PauseTiming();
    eng.reset();
    state.ResumeTiming();
  }
  state.counters["run_ms"] = seconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(W1Whole)->ArgName("frames")->Arg(600)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
