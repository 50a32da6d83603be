// Loading a scene: the largest shipped scene repeated 20 times in one scene
// (each copy a prefab instance, so its ids and references stay its own, and
// placed beside the others, so that their bodies and triggers do not all
// overlap), from the file to the end of its first frame: the creation
// moments, the physics bodies made and the first-frame moments, as a scene
// change in the game pays them. Goal: under 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "bench/bench_world.h"
#include "platform/object/engine.h"
#include "platform/object/project.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TAXI_SOURCE_DIR) / "assets";

// A project folder of its own that sees the shipped sprites, sounds and
// prefabs, with one more prefab and the scene under test.
struct Folder {
  fs::path dir = fs::temp_directory_path() / ("tinytaxi-load-bench-" + std::to_string(::getpid()));
  engine::Project project;

  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    for (const auto& e : fs::directory_iterator(kAssets)) {
      const std::string name = e.path().filename().string();
      if (name == "scenes" || name == "prefabs" || name == "project.json") continue;
      fs::create_symlink(e.path(), dir / name);
    }
    for (const auto& e : fs::directory_iterator(kAssets / "prefabs")) fs::create_symlink(e.path(), dir / "prefabs" / e.path().filename());
    project = engine::Project::load(kAssets);
    project.assets_dir = dir;
  }
  ~Folder() { fs::remove_all(dir); }

  void add_scene(const std::string& name, const std::string& text) {
    std::ofstream(dir / "scenes" / (name + ".json")) << text;
    project.scenes.push_back(name);
  }
};

// The shipped scene with the most objects.
std::string largest_scene() {
  std::string best;
  std::size_t most = 0;
  auto count = [](const nlohmann::json& objects, auto&& self) -> std::size_t {
    std::size_t n = 0;
    for (const auto& o : objects) n += 1 + (o.contains("children") ? self(o["children"], self) : 0);
    return n;
  };
  for (const auto& e : fs::directory_iterator(kAssets / "scenes")) {
    const nlohmann::json j = nlohmann::json::parse(std::ifstream(e.path()));
    const std::size_t n = count(j["objects"], count);
    if (n > most) {
      most = n;
      best = e.path().stem().string();
    }
  }
  return best;
}

struct Repeated {
  Folder folder;
  std::unique_ptr<bench::BenchWorld> world;
  engine::Engine* eng = nullptr;
  std::string source = largest_scene();

  explicit Repeated(int copies) {
    const nlohmann::json scene = nlohmann::json::parse(std::ifstream(kAssets / "scenes" / (source + ".json")));
    // The copy's objects become children of one root, the prefab.
    nlohmann::json copy = {{"id", "copy"}, {"children", scene["objects"]}};
    std::ofstream(folder.dir / "prefabs" / "bench_copy.json") << copy.dump();
    nlohmann::json objects = nlohmann::json::array();
    // A scene spans 19.2 x 10.8 units: the copies stand in a row, 40 apart.
    for (int i = 0; i < copies; ++i) {
      objects.push_back({{"prefab", "bench_copy"}, {"id", "copy" + std::to_string(i)}, {"position", {40.0 * i, 0.0, 0.0}}});
    }
    folder.add_scene("Repeated", nlohmann::json{{"objects", objects}}.dump());
    folder.add_scene("Empty", R"({"objects": []})");
    world = std::make_unique<bench::BenchWorld>(folder.project);
    eng = world->eng.get();
  }
};

// 20 copies is the goal's; 40 shows that the time grows with the objects.
void LargestSceneRepeated(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  Repeated r(copies);
  std::size_t objects = 0;
  for (auto _ : state) {
    if (!r.eng->load_scene_now("Repeated")) state.SkipWithError("the scene did not load");
    r.eng->run_frame();
    objects = r.eng->objects().size();
    // Ending it is measured on its own below.
    state.PauseTiming();
    r.eng->load_scene_now("Empty");
    state.ResumeTiming();
  }
  state.SetLabel(r.source + " x " + std::to_string(copies));
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["problems"] = static_cast<double>(r.eng->load_problems().size());
}
BENCHMARK(LargestSceneRepeated)->ArgName("copies")->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// Ending that scene: its objects destroyed and freed as the next one loads.
void EndingIt(benchmark::State& state) {
  Repeated r(20);
  for (auto _ : state) {
    state.PauseTiming();
    r.eng->load_scene_now("Repeated");
    r.eng->run_frame();
    state.ResumeTiming();
    r.eng->load_scene_now("Empty");
  }
}
BENCHMARK(EndingIt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
