// One frame, update and draw, of 300 sprites, 100 particles and 20 texts at
// 1920x1080 on the software renderer (SDL's offscreen driver). One in ten
// sprites is turned (tools held at an angle); the fixture scene also
// stretches its sprites off their proportions. The game-art scene draws the
// game's own sprites over a whole-screen background, with ten tyres spinning
// (turned anew every frame).

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "bench/bench_world.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/scene_painter.h"

namespace {

// Returns the tail of a scene, not a whole one. It opens with a comma, so at least one object must
// already stand in the list, and its last line closes the canvas, the object list and the root, so
// nothing may be appended after it.
std::string particles_and_texts() {
  std::ostringstream s;
  // A single burst, a zero rate and a long lifetime keep the particle count level, so early and
  // late frames carry the same load.
  s << R"(, {"id": "sparks", "components": [{"type": "ParticleEmitter", "burst": 100, "rate": 0, "lifetime": 1000,
            "speed": 0.01, "size": 0.3, "duration": 1000}]})";
  s << R"(, {"id": "canvas", "components": [{"type": "Canvas"}], "children": [)";
  for (int i = 0; i < 20; ++i) {
    // Five columns, 350 apart, in four rows, 200 apart; the row comes from integer division. Text
    // 7 falls in column 2 of row 1, at (0, -100).
    s << (i ? "," : "") << R"({"id": "t)" << i << R"(", "position": [)" << (i % 5) * 350 - 700 << ", "
      << (i / 5) * 200 - 300 << R"(, 0], "components": [{"type": "UiRect", "size": [320, 120]},
          {"type": "UiText", "text": "Taxi number )"
      << i << R"(", "font_size": 48}]})";
  }
  s << "]}]}";
  return s.str();
}

std::string busy_scene() {
  const char* sprites[] = {"red_square", "blue_square", "green_bar", "yellow_dot"};
  const char* layers[] = {"Background", "Default", "layer1"};
  std::ostringstream s;
  s << R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]})";
  for (int i = 0; i < 300; ++i) {
    // Twenty columns by fifteen rows. Sprite 23, for example, stands at (-6.5, -4.3), turned by 35
    // and scaled 0.9 by 0.8. Sprite, layer and order repeat every 4, 3 and 11 objects, so their
    // combinations mix across the grid.
    s << R"(, {"id": "s)" << i << R"(", "position": [)" << (i % 20) - 9.5 << ", " << (i / 20) * 0.7 - 5.0
      << R"(, 0], "rotation": )" << (i % 10 == 3 ? 15 + 10 * (i % 7) : 0) << R"(, "scale": [)" << 0.6 + 0.1 * (i % 5)
      << R"(, 0.8], "components": [{"type": "SpriteRenderer", "sprite": ")" << sprites[i % 4]
      << R"(", "sorting_layer": ")" << layers[i % 3] << R"(", "order": )" << i % 11 << "}]}";
  }
  return s.str() + particles_and_texts();
}

std::string game_art_scene() {
  const char* sprites[] = {"cars/body_0",       "cars/body_3",     "customers/customer_1", "cars/tyre_2",
                           "repair/horn",       "road/cone",       "ui/star",              "wash/sponge",
                           "fuel/fuel_pump",    "road/barrier",    "cars/shadow",          "repair/steering_wheel",
                           "customers/customer_0_arm", "ui/coin",  "wash/foam_blob",       "road/stop_fuel"};
  const char* layers[] = {"Default", "layer1"};
  std::ostringstream s;
  s << R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]},
      {"id": "bg", "components": [{"type": "SpriteRenderer", "sprite": "backgrounds/garage", "sorting_layer": "Background"}]})";
  for (int i = 0; i < 300; ++i) {
    // Matches 7, 37 and so on up to 277, ten in all. None of these numbers ends in 3, so a
    // spinning tyre starts without the fixed tilt given below. The name chosen from this flag is
    // how draw_frames finds the tyres again.
    const bool spins = i % 30 == 7;
    s << R"(, {"id": "s)" << i << R"(", "name": ")" << (spins ? "spin" : "still") << R"(", "position": [)"
      << (i % 20) - 9.5 << ", " << (i / 20) * 0.7 - 5.0 << R"(, 0], "rotation": )" << (i % 10 == 3 ? 10 + 5 * (i % 7) : 0)
      << R"(, "scale": [)" << 0.35 + 0.05 * (i % 5) << ", " << 0.35 + 0.05 * (i % 5)
      << R"(, 1], "components": [{"type": "SpriteRenderer", "sprite": ")" << (spins ? "cars/tyre_2" : sprites[i % 16])
      << R"(", "sorting_layer": ")" << layers[i % 2] << R"(", "order": )" << i % 11 << "}]}";
  }
  return s.str() + particles_and_texts();
}

// Loads the scene from memory over the shipped assets folder, but with sprites from sprites_dir,
// warms it up untimed and then times update and draw together.
void draw_frames(benchmark::State& state, const std::string& scene, const std::filesystem::path& sprites_dir) {
  engine::Project project;
  project.assets_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets";
  project.sorting_layers = {"Background", "Default", "layer1", "UI"};
  bench::BenchWorld world(std::move(project));
  engine::Engine& eng = *world.eng;
  engine::sdl::PainterOptions options;
  options.sprites_dir = sprites_dir;
  engine::sdl::OffscreenTarget target(eng, 1920, 1080, options);
  // A load that succeeds but reports problems is refused as well, so a scene with something
  // missing is not timed.
  if (!eng.load_scene_text(scene, "Bench") || !eng.load_problems().empty()) {
    state.SkipWithError("the bench scene did not load");
    return;
  }
  eng.run_frame();
  // These plain pointers hold only while this scene stays loaded; loading another one further down
  // would leave them dangling.
  std::vector<engine::SceneObject*> spinning;
  for (const auto& o : eng.objects()) {
    if (auto* e = o->get<engine::ParticleEmitter>()) e->play();
    if (o->name() == "spin") spinning.push_back(o.get());
  }
  float turn = 0.0f;
  auto frame = [&] {
    // The turn comes before the update and the draw, so both work on the new pose of this frame.
    // The angle is not wrapped at a full circle: the 52nd call sets 364.
    turn += 7.0f;
    for (engine::SceneObject* o : spinning) o->set_local_euler({0, 0, turn});
    eng.run_frame();
    target.render();
  };
  // The first frames rasterise and render the texts; from the eleventh on a
  // sprite that keeps its pose is copied from a raster made for it.
  for (int i = 0; i < 12; ++i) frame();
  std::size_t particles = 0;
  for (const auto& o : eng.objects()) {
    if (auto* e = o->get<engine::ParticleEmitter>()) particles += e->particles().size();
  }
  // Read after the warm-up, so the rasters made there are left out of the average. If 200 timed
  // frames add 2000, the counter shows 10 per frame.
  const std::size_t rasters_before = target.rasterisations();
  for (auto _ : state) frame();
  state.counters["particles"] = static_cast<double>(particles);
  // Steady sprites must not rasterise in every frame.
  state.counters["rasters_per_frame"] =
      static_cast<double>(target.rasterisations() - rasters_before) / static_cast<double>(state.iterations());
}

void BM_DrawFrame(benchmark::State& state) {
  draw_frames(state, busy_scene(), std::filesystem::path(TAXI_SOURCE_DIR) / "tests/fixtures/sprites");
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_DrawFrameGameArt(benchmark::State& state) {
  draw_frames(state, game_art_scene(), std::filesystem::path(TAXI_SOURCE_DIR) / "assets/sprites");
}
BENCHMARK(BM_DrawFrameGameArt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
