#pragma once
// The master volume of everything the game plays, 0 (silent) to 1 (full),
// and the sources that play. The volume starts at 1 in every run. Under it
// each kind of clip (music, effects, voice) has a channel volume of its own,
// also 0 to 1 and 1 until set: what is heard is the master volume times the
// channel's volume times the source's own. A clip that
// does not loop ends after its length; a device backend reads the sources
// (sources()) and this volume each frame.
//
// Spoken lines share one voice: a voice clip (kind "voice" in the sound
// manifest) played while another source's voice is still heard plays in the
// model as any clip does, but is not heard (AudioSource::is_heard); it is
// dropped, never queued, so a child hears one praise at a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_manifest.h"
#include "platform/object/service.h"

namespace engine {

class AudioSource;
class Component;
class Engine;

class AudioSystem : public Service {
 public:
  float master_volume() const { return master_volume_; }
  // Clamps to 0..1; a NaN leaves the volume as it was.
  void set_master_volume(float v);
  float channel_volume(ClipKind kind) const { return channels_[index(kind)]; }
  // Clamps to 0..1; a NaN leaves the volume as it was.
  void set_channel_volume(ClipKind kind, float v);
  // The master volume times the channel's: the level a clip of that kind plays at.
  float level(ClipKind kind) const { return master_volume_ * channel_volume(kind); }

  void add(AudioSource& source);
  // The live sources, for a backend.
  std::vector<AudioSource*> sources() const;
  // Seconds of a clip: from its WAV header or its Ogg Vorbis pages, else 1. Read once per clip; a
  // malformed file or a name leaving the sounds folder is logged once, naming
  // the file, the object and the field.
  double clip_length(const std::string& clip, const AudioSource& asking);
  // Where a clip's file is (<clip>.wav, else <clip>.ogg when only that exists);
  // empty for names that would leave the folder.
  static std::filesystem::path clip_path(const std::filesystem::path& assets_dir, const std::string& clip);

  // The sound manifest of the project's sounds folder, read on first use;
  // its problems are logged once as engine errors.
  const SoundManifest& manifest(Engine& engine);
  // Puts a manifest in place of the file's (tests, tools).
  void use_manifest(SoundManifest m);
  // Decides whether `source`, starting to play now, is heard: effects and
  // music always; a voice only while no other source's voice is heard.
  bool claim_voice(AudioSource& source);
  // The voice heard now, or null.
  const AudioSource* speaker() const;
  // Voice plays that were not heard because another voice spoke.
  std::uint64_t dropped_voices() const { return dropped_voices_; }

  void animate_phase(Engine& engine, double dt) override;

 private:
  static constexpr std::size_t index(ClipKind kind) { return static_cast<std::size_t>(kind); }

  float master_volume_ = 1.0f;
  std::array<float, 3> channels_{1.0f, 1.0f, 1.0f};  // by ClipKind
  std::vector<std::weak_ptr<Component>> sources_;
  std::map<std::string, double, std::less<>> lengths_;
  bool manifest_read_ = false;
  SoundManifest manifest_;
  std::weak_ptr<Component> speaker_;
  std::uint64_t dropped_voices_ = 0;
};

// Seconds of sound in a WAV file's header (PCM or any format with a byte
// rate); throws std::runtime_error saying what is wrong with the file.
double wav_length_seconds(const std::filesystem::path& file);

// The engine's audio system; every engine built by add_engine_services has one.
AudioSystem& audio(Engine& engine);

}  // namespace engine
