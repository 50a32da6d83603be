// A held tool swept over 100 dirt-spot targets (one frame: pointer, drag,
// Box2D contacts, bundles), and one effect bundle on its own.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/game_types.h"
#include "bench/bench_world.h"
#include "interaction/trigger_script.h"
#include "platform/input/input_queue.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/platform_services.h"
#include "platform/settings/settings_store.h"

namespace {

// The spots share one name, which their trigger scripts give as parent_name, while their ids
// differ so that each script can list its own spot.
std::string wash_scene() {
  std::ostringstream s;
  s << R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "sponge", "name": "Sponge", "position": [-8, -4], "components": [
      {"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [0.5, 0.5, 1]},
      {"type": "Drag", "listofhand_true": ["hand"], "listofaudio_false": ["scrub"]}]},
    {"id": "hand", "components": [{"type": "SpriteRenderer", "enabled": false}]},
    {"id": "scrub", "components": [{"type": "AudioSource"}]},
    {"id": "p0", "components": [{"type": "AudioSource"}]},
    {"id": "p1", "components": [{"type": "AudioSource"}]})";
  for (int i = 0; i < 100; ++i) {
    // Ten spots to a row. The row is an integer division done before the scaling: spot 37 is at
    // column 7, row 3, so at (2, -1.6).
    s << R"(, {"id": "spot)" << i << R"(", "name": "Spot", "position": [)" << (i % 10) - 5 << ", "
      << (i / 10) * 0.8 - 4 << R"(], "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [0.6, 0.6, 1]},
      {"type": "TriggerScript", "parent_name": "Spot", "child_name": "Sponge", "count": 1,
       "listofaudio_appre": ["p0", "p1"], "listofhand_false": ["hand"], "listofsort_nor": ["spot)"
      << i << R"("]}]})";
  }
  s << "]}";
  return s.str();
}

// Each benchmark run builds its own world. The frame run here gets the first-frame work over
// before anything is timed.
struct World : bench::BenchWorld {
  World() : BenchWorld("tinytaxi-interaction-bench", "Wash", wash_scene(), {"Background", "Default", "layer1", "UI"}) {
    eng->log().set_capacity(1000);  // every bundle logs its count
    eng->load_scene_now("Wash");
    eng->run_frame();
  }
};

void SweepHeldToolOverHundredTargets(benchmark::State& state) {
  World w;
  // Pressed exactly where the sponge stands. The frame that follows handles the press on its own,
  // so the timed loop starts with moves only.
  w.pointer(engine::PointerEvent::Kind::Down, -8, -4);
  w.eng->run_frame();
  int i = 0;
  for (auto _ : state) {
    // Back and forth along the rows of spots, a quarter unit per frame.
    const int k = i++ % 400;
    // Rises from 0 to 1 over 200 frames and falls back over the next 200, so the path has no jump
    // when k wraps. Frames 50 and 350 both give 0.25, which puts the pointer at (-3, -2.2).
    const float t = static_cast<float>(k < 200 ? k : 400 - k) / 200.0f;
    w.pointer(engine::PointerEvent::Kind::Move, -5.5f + 10.0f * t, -4.0f + 7.2f * t);
    w.eng->run_frame();
  }
  benchmark::DoNotOptimize(TriggerScript::val);
  state.counters["contacts"] = TriggerScript::val;
}
BENCHMARK(SweepHeldToolOverHundredTargets)->Unit(benchmark::kMicrosecond);

// Calls the trigger function directly, with no pointer event or contact behind it. No frame runs
// inside the loop, so whatever a bundle leaves for later frames is not part of the time.
void OneEffectBundle(benchmark::State& state) {
  World w;
  engine::SceneObject* spot = w.eng->find_active("Spot");
  auto* target = spot->get<TriggerScript>();
  for (auto _ : state) {
    target->trigger_fun(spot, nullptr);
    benchmark::DoNotOptimize(TriggerScript::val);
  }
}
BENCHMARK(OneEffectBundle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
