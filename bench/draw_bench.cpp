// One frame, update and draw, of 300 sprites, 100 particles and 20 texts at
// 1920x1080 on the software renderer (SDL's offscreen driver). As in the
// game's scenes, sprites keep their proportions and one in ten is turned
// (wheels, tools held at an angle).

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/game_types.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"
#include "platform/particles/particle_emitter.h"
#include "platform/platform_services.h"
#include "platform/sdl/offscreen_target.h"
#include "platform/sdl/scene_painter.h"
#include "platform/settings/settings_store.h"

namespace {

std::string busy_scene() {
  const char* sprites[] = {"red_square", "blue_square", "green_bar", "yellow_dot"};
  const char* layers[] = {"Background", "Default", "layer1"};
  std::ostringstream s;
  s << R"({"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]})";
  for (int i = 0; i < 300; ++i) {
    s << R"(, {"id": "s)" << i << R"(", "position": [)" << (i % 20) - 9.5 << ", " << (i / 20) * 0.7 - 5.0
      << R"(, 0], "rotation": )" << 0 * (i % 7) * 15 << R"(, "scale": [)" << 0.6 + 0.1 * (i % 5)
      << R"(, 0.8], "components": [{"type": "SpriteRenderer", "sprite": ")" << sprites[i % 4]
      << R"(", "sorting_layer": ")" << layers[i % 3] << R"(", "order": )" << i % 11 << "}]}";
  }
  s << R"(, {"id": "sparks", "components": [{"type": "ParticleEmitter", "burst": 100, "rate": 0, "lifetime": 1000,
            "speed": 0.01, "size": 0.3, "duration": 1000}]})";
  s << R"(, {"id": "canvas", "components": [{"type": "Canvas"}], "children": [)";
  for (int i = 0; i < 20; ++i) {
    s << (i ? "," : "") << R"({"id": "t)" << i << R"(", "position": [)" << (i % 5) * 350 - 700 << ", "
      << (i / 5) * 200 - 300 << R"(, 0], "components": [{"type": "UiRect", "size": [320, 120]},
          {"type": "UiText", "text": "Taxi number )"
      << i << R"(", "font_size": 48}]})";
  }
  s << "]}]}";
  return s.str();
}

void BM_DrawFrame(benchmark::State& state) {
  engine::Project project;
  project.assets_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "assets";
  project.sorting_layers = {"Background", "Default", "layer1", "UI"};
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  auto settings = engine::SettingsStore::in_memory();
  engine::Engine eng(project, registry, *settings);
  engine::add_engine_services(eng);
  engine::sdl::PainterOptions options;
  options.sprites_dir = std::filesystem::path(TAXI_SOURCE_DIR) / "tests/fixtures/sprites";
  engine::sdl::OffscreenTarget target(eng, 1920, 1080, options);
  if (!eng.load_scene_text(busy_scene(), "Bench") || !eng.load_problems().empty()) {
    state.SkipWithError("the bench scene did not load");
    return;
  }
  eng.run_frame();
  for (const auto& o : eng.objects()) {
    if (auto* e = o->get<engine::ParticleEmitter>()) e->play();
  }
  eng.run_frame();
  target.render();  // the first frame rasterises and renders the texts
  std::size_t particles = 0;
  for (const auto& o : eng.objects()) {
    if (auto* e = o->get<engine::ParticleEmitter>()) particles += e->particles().size();
  }
  for (auto _ : state) {
    eng.run_frame();
    target.render();
  }
  state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
