#pragma once
// The project file: the scenes, the first scene, the sorting layers, the
// physics step and named settings such as web addresses.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The physics step's sound range in seconds: the engine runs at most eight
// steps a frame, so a finer step than 1/400 s falls behind a 50 Hz frame and
// slows the whole game; a coarser one than 1/10 s lets fast bodies tunnel.
constexpr double kMinPhysicsStep = 0.0025;
constexpr double kMaxPhysicsStep = 0.1;

struct Project {
  std::filesystem::path assets_dir;
  std::string first_scene;
  std::vector<std::string> scenes;
  std::vector<std::string> sorting_layers{"Default", "layer1"};
  double physics_step = 1.0 / 60.0;
  std::map<std::string, std::string> settings;

  bool has_scene(const std::string& name) const;
  // Index of a sorting layer in drawing order, or -1 when unknown.
  int sorting_layer_index(const std::string& name) const;
  std::filesystem::path scene_path(const std::string& name) const;
  std::filesystem::path prefab_path(const std::string& name) const;
  // A named setting, or empty.
  std::string setting(const std::string& key) const;

  // Reads `assets_dir/project.json`; throws ProjectError naming the file and field.
  static Project load(const std::filesystem::path& assets_dir);
};

class ProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the game's assets are: $TINYTAXI_ASSETS, else next to the executable,
// else the source tree's folder the build was made from.
std::filesystem::path default_assets_dir();

}  // namespace engine
