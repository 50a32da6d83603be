/*
 * Finds the assets folder and reads project.json from it into a checked Project. The folder search
 * tries the environment variable, then places relative to the executable, then the source tree,
 * and reports which one it used. Loading checks the kind of a field as it reads it and leaves the
 * rules between fields to the end, stopping at the first problem. Scene and prefab paths are later
 * built from the folder stored in the project.
 */
#include "platform/object/project.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "platform/object/json_errors.h"
#include "platform/object/json_read.h"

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

// A missing key and a key set to an empty text look the same to the caller.
std::string Project::setting(const std::string& key) const {
  auto it = settings.find(key);
  return it == settings.end() ? std::string() : it->second;
}

namespace {

std::string fmt_step(double s) {
  std::ostringstream out;
  // The stream's default format drops trailing zeros: 0.0025 prints as 0.0025, where
  // std::to_string would give 0.002500.
  out << s;
  return out.str();
}

}  // namespace

Project Project::load(const std::filesystem::path& assets_dir) {
  const auto file = assets_dir / "project.json";
  const std::string where = file.string();
  nlohmann::json j;
  try {
    j = parse_json_file(file);
  } catch (const std::runtime_error& e) {
    // The message is passed on as it is; only the exception type changes, so callers can catch
    // ProjectError for a file that can't be parsed too.
    throw ProjectError(e.what());
  }
  // Must come before the field lookups below, which need an object.
  if (!j.is_object()) throw ProjectError(where + ": expected an object, got " + kind_of(j));
  Project p;
  p.assets_dir = assets_dir;
  // Returns the error instead of throwing it, so the throw stays visible where it is used.
  auto wrong = [&](const std::string& field, const char* wanted, const nlohmann::json& v) {
    return ProjectError(where + ": field '" + field + "': expected " + wanted + ", got " + kind_of(v));
  };
  auto text = [&](const std::string& field, const nlohmann::json& v) {
    if (!v.is_string()) throw wrong(field, "a string", v);
    return v.get<std::string>();
  };
  auto texts = [&](const char* field, std::vector<std::string>& out) {
    const auto& list = j.at(field);
    if (!list.is_array()) throw wrong(field, "a list of names", list);
    // A list in the file replaces the default one and does not add to it. A bad entry is named by
    // its position, such as scenes[2].
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(text(std::string(field) + "[" + std::to_string(i) + "]", list[i]));
  };
  // Checked ahead of the reads, so at() below can't fail with the JSON library's own error for a
  // missing key.
  for (const char* key : {"first_scene", "scenes"}) {
    if (!j.contains(key)) throw ProjectError(where + ": field '" + key + "' is missing");
  }
  p.first_scene = text("first_scene", j.at("first_scene"));
  texts("scenes", p.scenes);
  if (j.contains("sorting_layers")) texts("sorting_layers", p.sorting_layers);
  if (j.contains("physics_step")) {
    const auto& v = j.at("physics_step");
    if (!v.is_number()) throw wrong("physics_step", "a number of seconds", v);
    p.physics_step = v.get<double>();
  }
  if (j.contains("settings")) {
    const auto& settings = j.at("settings");
    if (!settings.is_object()) throw wrong("settings", "an object of named texts", settings);
    for (const auto& [k, v] : settings.items()) p.settings[k] = text("settings." + k, v);
  }
  // Needs both fields, so it waits until the scene list has been read.
  if (!p.has_scene(p.first_scene)) throw ProjectError(where + ": field 'first_scene' names no listed scene");
  // The built-in list has both layers, so this can fail only when the file gives its own list.
  for (const char* layer : {"Default", "layer1"}) {
    if (p.sorting_layer_index(layer) < 0) {
      throw ProjectError(where + ": field 'sorting_layers' lacks \"" + std::string(layer) + "\"");
    }
  }
  // Finer steps would take the frame more steps than it has time for.
  if (!(p.physics_step >= kMinPhysicsStep && p.physics_step <= kMaxPhysicsStep)) {
    throw ProjectError(where + ": field 'physics_step' must be from " + fmt_step(kMinPhysicsStep) + " to " +
                       fmt_step(kMaxPhysicsStep) + " seconds");
  }
  return p;
}

AssetsFolder locate_assets(const char* env_value, const std::filesystem::path& executable,
                           const std::filesystem::path& source_tree_assets) {
  // An empty variable counts as unset. A set one wins without a look for project.json, so a
  // mistyped folder shows up when the project is loaded and is not silently replaced by another.
  if (env_value && *env_value) return {env_value, "TINYTAXI_ASSETS"};
  auto holds_project = [](const std::filesystem::path& dir) {
    // With the error code, a folder that can't be examined counts as having no project instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "project.json", ec);
  };
  const auto bin = executable.parent_path();
  // For /opt/game/bin/taxi this gives /opt/game/share/tinytaxi/assets.
  const auto installed = (bin.parent_path() / "share" / "tinytaxi" / "assets").lexically_normal();
  // With an empty executable path the candidate would be relative to the working directory, so it
  // is not tried.
  if (!executable.empty() && holds_project(installed)) return {installed, "installed"};
  if (source_tree_assets.empty()) return {installed, "installed"};
  // A build folder: assets copied beside the executable, or the build folder
  // made inside the source tree.
  if (!executable.empty()) {
    // For /src/build/taxi this tries /src/build/assets, then /src/assets.
    for (const auto& candidate : {bin / "assets", bin.parent_path() / "assets"}) {
      if (holds_project(candidate)) return {candidate, "build folder"};
    }
  }
  return {source_tree_assets, "source tree"};
}

AssetsFolder find_assets_folder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path makes locate_assets skip the places found through the executable.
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
