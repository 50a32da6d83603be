// One frame of a scene with 300 running tweens (200 idle scale pulses, 100
// rotation shakes) and 20 looping animation controllers, each keying
// position, rotation and alpha and firing an event every pass.
// Target: under 0.1 ms a frame on one core.
// Run: taskset -c 3 ./build/presentation_bench

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/game_types.h"
#include "bench/bench_world.h"
#include "platform/object/engine.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"

namespace {

std::string presentation_scene() {
  std::ostringstream s;
  s << R"({"objects": [{"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
  for (int i = 0; i < 300; ++i) {
    const bool pulse = i < 200;
    s << R"(,{"id": "t)" << i << R"(", "position": [)" << i % 20 << ", " << i / 20
      << R"(], "components": [{"type": "SpriteRenderer", "sprite": "dot"}, {"type": "Scale_script", )"
      << (pulse ? R"("scale_pos": [1.2, 1.2]})" : R"("rot_z": 12})") << "]}";
  }
  for (int i = 0; i < 20; ++i) {
    s << R"(,{"id": "a)" << i << R"(", "components": [{"type": "SpriteRenderer", "sprite": "dot"},
      {"type": "AudioSource", "clip": "sfx/none"},
      {"type": "AnimController", "default_state": "idle", "states": {"idle": {"loop": true, "length": 0.5,
        "tracks": [{"property": "position", "keys": [[0, [0, 0]], [0.25, [1, 2]], [0.5, [0, 0]]]},
                   {"property": "rotation", "keys": [[0, 0], [0.5, 90]]},
                   {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
        "events": [{"time": 0.25, "component": "AudioSource", "action": "play"}]}}}]})";
  }
  s << "]}";
  return s.str();
}

struct World : bench::BenchWorld {
  World() : BenchWorld("tinytaxi-presentation-bench", "Show", presentation_scene()) {
    eng->load_scene_now("Show");
    eng->run_frames(2);  // first frames: the idle tweens start
  }
};

void FrameWith300TweensAnd20Controllers(benchmark::State& state) {
  World w;
  if (engine::tweens(*w.eng).count() != 300) state.SkipWithError("the scene does not run 300 tweens");
  for (auto _ : state) w.eng->run_frame();
  state.counters["tweens"] = static_cast<double>(engine::tweens(*w.eng).count());
}
BENCHMARK(FrameWith300TweensAnd20Controllers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
