/*
 * Reads clip kinds and scene music from JSON and answers lookups from the two resulting maps. read
 * fills the kinds first and then checks each music entry against them, so the order of the two
 * passes matters. Bad entries are reported and skipped while the good ones around them stay.
 */
#include "platform/audio/sound_manifest.h"

#include <nlohmann/json.hpp>

#include "platform/object/json_errors.h"

namespace engine {

ClipKind SoundManifest::kind_of(const std::string& clip) const {
  auto it = kinds.find(clip);
  return it == kinds.end() ? ClipKind::effect : it->second;
}

std::string SoundManifest::music_for(const std::string& scene) const {
  auto it = music_of_scene.find(scene);
  return it == music_of_scene.end() ? std::string() : it->second;
}

SoundManifest SoundManifest::read(const std::filesystem::path& file, std::vector<std::string>& problems) {
  SoundManifest m;
  std::error_code ec;
  // The error code overload keeps a failed check from throwing; it counts as a missing file.
  if (!std::filesystem::exists(file, ec)) return m;
  const std::string where = file.string();
  nlohmann::json j;
  try {
    j = parse_json_file(file);
  } catch (const std::exception& e) {
    problems.push_back(e.what());
    return m;
  }
  if (!j.is_object() || !j.contains("clips") || !j["clips"].is_object()) {
    problems.push_back(where + ": the file must be an object with an object 'clips'");
    return m;
  }
  for (const auto& [name, c] : j["clips"].items()) {
    const std::string at = where + ": clip '" + name + "', field 'kind'";
    if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string()) {
      problems.push_back(at + " must be \"effect\", \"voice\" or \"music\"");
      continue;
    }
    const std::string kind = c["kind"].get<std::string>();
    if (kind == "effect") {
      m.kinds.emplace(name, ClipKind::effect);
    } else if (kind == "voice") {
      m.kinds.emplace(name, ClipKind::voice);
    } else if (kind == "music") {
      m.kinds.emplace(name, ClipKind::music);
    } else {
      problems.push_back(at + " is \"" + kind + "\"; it must be \"effect\", \"voice\" or \"music\"");
    }
  }
  // Music is optional, and problems with it leave the clip kinds already read in place.
  if (!j.contains("music")) return m;
  if (!j["music"].is_object()) {
    problems.push_back(where + ": field 'music' must map music clips to lists of scene names");
    return m;
  }
  for (const auto& [clip, scenes] : j["music"].items()) {
    const std::string at = where + ": music '" + clip + "'";
    // kind_of returns effect for an unlisted name, so this one test refuses both unlisted clips
    // and clips of another kind.
    if (m.kind_of(clip) != ClipKind::music) {
      problems.push_back(at + ": the clip must be listed in 'clips' with kind \"music\"");
      continue;
    }
    if (!scenes.is_array()) {
      problems.push_back(at + ": its value must be a list of scene names");
      continue;
    }
    for (const auto& s : scenes) {
      if (!s.is_string()) {
        problems.push_back(at + ": every scene name must be a string");
        continue;
      }
      const std::string scene = s.get<std::string>();
      // When the scene is taken, emplace changes nothing and returns the entry already there. If
      // clips a and b both list scene menu, items() visits a first, menu keeps a, and the problem
      // is reported under b.
      if (auto [it, added] = m.music_of_scene.emplace(scene, clip); !added) {
        problems.push_back(at + ": scene '" + scene + "' already has music '" + it->second + "'");
      }
    }
  }
  return m;
}

}  // namespace engine
