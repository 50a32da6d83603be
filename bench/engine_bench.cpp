// Loading a scene of 1,000 objects with 3 components each, and one frame of
// that scene with 50 routines and 100 delayed calls pending.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/game_types.h"
#include "bench/bench_world.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"
#include "platform/time/routine.h"
#include "scenes/car_wheel_handler.h"

namespace {

// A thousand objects, each a sprite, a trigger volume and a wheel handler.
// Every trigger volume gets a physics body, so the frame includes their sync.
std::string big_scene() {
  std::ostringstream s;
  s << R"({"objects": [)";
  for (int i = 0; i < 1000; ++i) {
    // Spread out as a scene's objects are: volumes that do not all touch.
    s << (i ? "," : "") << R"({"id": "o)" << i << R"(", "name": "Obj)" << i << R"(", "position": [)" << 2 * (i % 40)
      << ", " << 2 * (i / 40) << R"(], "components": [{"type": "SpriteRenderer", "sprite": "dot", "order": )" << i
      << R"(}, {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "CarWheelHandler", "motorspeed": 10}]})";
  }
  s << "]}";
  return s.str();
}

struct World : bench::BenchWorld {
  World() : BenchWorld("tinytaxi-bench", "Big", big_scene()) {}
};

void LoadThousandObjects(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.eng->load_scene_now("Big");
    benchmark::DoNotOptimize(w.eng->objects().size());
  }
}
BENCHMARK(LoadThousandObjects)->Unit(benchmark::kMillisecond);

// A routine that waits far beyond the benchmark, so it stays pending.
class Sleeper : public engine::Component {
 public:
  static engine::Routine sleep_long() { co_await engine::wait_seconds(1e9); }
};

void FrameWithPendingRoutinesAndCalls(benchmark::State& state) {
  World w;
  w.eng->load_scene_now("Big");
  w.eng->run_frame();
  auto& objects = w.eng->objects();
  for (int i = 0; i < 50; ++i) {
    auto* c = objects[static_cast<std::size_t>(i)]->get<CarWheelHandler>();
    w.eng->routines().start(*c, Sleeper::sleep_long(), {});
  }
  for (int i = 0; i < 100; ++i) {
    auto* c = objects[static_cast<std::size_t>(i)]->get<CarWheelHandler>();
    w.eng->routines().call_later(*c, "Reset", std::nullopt, 1e9);
  }
  for (auto _ : state) w.eng->run_frame();
  state.counters["routines"] = static_cast<double>(w.eng->routines().routine_count());
}
BENCHMARK(FrameWithPendingRoutinesAndCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
