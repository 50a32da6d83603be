#pragma once
// What the mixer knows of each clip beyond its samples, read from
// assets/sounds/manifest.json: whether it is an effect, a spoken voice line
// or music, and which music plays under which scenes. A clip not listed is
// an effect; without a manifest every clip is an effect and no music plays.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class ClipKind { effect, voice, music };

struct SoundManifest {
  std::map<std::string, ClipKind, std::less<>> kinds;
  std::map<std::string, std::string, std::less<>> music_of_scene;  // scene name -> music clip

  ClipKind kind_of(const std::string& clip) const;
  // Empty when the scene has no music.
  std::string music_for(const std::string& scene) const;

  // Reads `file`; a missing file is an empty manifest. Each problem (naming
  // the file, the clip or scene and the field) goes into `problems`, and the
  // entry it spoils is left out.
  static SoundManifest read(const std::filesystem::path& file, std::vector<std::string>& problems);
};

}  // namespace engine
