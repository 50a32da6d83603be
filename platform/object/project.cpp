#include "platform/object/project.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/object/json_errors.h"

namespace engine {

bool Project::has_scene(const std::string& name) const {
  return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

int Project::sorting_layer_index(const std::string& name) const {
  auto it = std::find(sorting_layers.begin(), sorting_layers.end(), name);
  return it == sorting_layers.end() ? -1 : static_cast<int>(it - sorting_layers.begin());
}

std::filesystem::path Project::scene_path(const std::string& name) const {
  return assets_dir / "scenes" / (name + ".json");
}

std::filesystem::path Project::prefab_path(const std::string& name) const {
  return assets_dir / "prefabs" / (name + ".json");
}

std::string Project::setting(const std::string& key) const {
  auto it = settings.find(key);
  return it == settings.end() ? std::string() : it->second;
}

Project Project::load(const std::filesystem::path& assets_dir) {
  const auto file = assets_dir / "project.json";
  const std::string where = file.string();
  nlohmann::json j;
  try {
    j = parse_json_file(file);
  } catch (const std::runtime_error& e) {
    throw ProjectError(e.what());
  }
  Project p;
  p.assets_dir = assets_dir;
  auto need = [&](const char* key, nlohmann::json::value_t t) -> const nlohmann::json& {
    if (!j.contains(key)) throw ProjectError(where + ": field '" + key + "' is missing");
    const auto& v = j.at(key);
    if (v.type() != t) throw ProjectError(where + ": field '" + key + "' has the wrong type");
    return v;
  };
  try {
    p.first_scene = need("first_scene", nlohmann::json::value_t::string).get<std::string>();
    for (const auto& s : need("scenes", nlohmann::json::value_t::array)) p.scenes.push_back(s.get<std::string>());
    if (j.contains("sorting_layers")) {
      p.sorting_layers.clear();
      for (const auto& s : j.at("sorting_layers")) p.sorting_layers.push_back(s.get<std::string>());
    }
    if (j.contains("physics_step")) p.physics_step = j.at("physics_step").get<double>();
    if (j.contains("settings")) {
      for (const auto& [k, v] : j.at("settings").items()) p.settings[k] = v.get<std::string>();
    }
  } catch (const nlohmann::json::exception& e) {
    throw ProjectError(where + ": " + e.what());
  }
  if (!p.has_scene(p.first_scene)) throw ProjectError(where + ": field 'first_scene' names no listed scene");
  for (const char* layer : {"Default", "layer1"}) {
    if (p.sorting_layer_index(layer) < 0) {
      throw ProjectError(where + ": field 'sorting_layers' lacks \"" + std::string(layer) + "\"");
    }
  }
  if (!(p.physics_step > 0.0 && p.physics_step <= 0.1)) {
    throw ProjectError(where + ": field 'physics_step' must be above 0 and at most 0.1");
  }
  return p;
}

AssetsFolder locate_assets(const char* env_value, const std::filesystem::path& executable,
                           const std::filesystem::path& source_tree_assets) {
  if (env_value && *env_value) return {env_value, "TINYTAXI_ASSETS"};
  auto holds_project = [](const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "project.json", ec);
  };
  const auto bin = executable.parent_path();
  const auto installed = (bin.parent_path() / "share" / "tinytaxi" / "assets").lexically_normal();
  if (!executable.empty() && holds_project(installed)) return {installed, "installed"};
  if (source_tree_assets.empty()) return {installed, "installed"};
  // A build folder: assets copied beside the executable, or the build folder
  // made inside the source tree.
  if (!executable.empty()) {
    for (const auto& candidate : {bin / "assets", bin.parent_path() / "assets"}) {
      if (holds_project(candidate)) return {candidate, "build folder"};
    }
  }
  return {source_tree_assets, "source tree"};
}

AssetsFolder find_assets_folder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe.clear();
#if defined(TINYTAXI_SOURCE_ASSETS) && !defined(TINYTAXI_INSTALL_BUILD)
  const std::filesystem::path source_tree = TINYTAXI_SOURCE_ASSETS;
#else
  const std::filesystem::path source_tree;
#endif
  return locate_assets(std::getenv("TINYTAXI_ASSETS"), exe, source_tree);
}

std::filesystem::path default_assets_dir() { return find_assets_folder().path; }

}  // namespace engine
