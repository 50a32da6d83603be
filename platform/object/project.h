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

// Where the game's assets are and how that folder was found.
struct AssetsFolder {
  std::filesystem::path path;
  std::string found_by;  // "TINYTAXI_ASSETS", "installed", "build folder" or "source tree"
};

// The lookup, given what it depends on: the value of $TINYTAXI_ASSETS (null
// when unset), the running executable's path, and the source tree's assets
// folder (empty for an executable built to be installed, which never looks
// there). Installed layout: PREFIX/bin/taxi (or PREFIX/games/taxi) with
// PREFIX/share/tinytaxi/assets, found relative to the executable so that a
// staged or moved install works.
// Built for installing and with nothing installed, the installed place is
// returned all the same, so the error that follows names the folder expected.
AssetsFolder locate_assets(const char* env_value, const std::filesystem::path& executable,
                           const std::filesystem::path& source_tree_assets);

// The lookup for this process: $TINYTAXI_ASSETS, /proc/self/exe, and the
// source tree only in builds not made for installing.
AssetsFolder find_assets_folder();
std::filesystem::path default_assets_dir();

}  // namespace engine
