/*
 * Keeps track of the sound sources, works out how long their clips last and lets one voice line
 * speak at a time. A source joins through add when it is created; its play then asks clip_length
 * for the duration and claim_voice for permission to be heard. Each frame animate_phase ends the
 * clips whose time is up and drops sources that are gone. The sources and the current speaker are
 * held by weak pointers, so nothing here keeps a removed one alive.
 */
#include "platform/audio/audio_system.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/audio/ogg_length.h"
#include "platform/object/engine.h"
#include "platform/object/scene_object.h"

namespace engine {

namespace {

// Seconds assumed for a clip whose file is absent, unreadable or refused.
constexpr double kUnknownLength = 1.0;

// Assembles the value by shifts, so the result does not depend on the host's byte order: 44 AC 00
// 00 in hex gives 44100.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// Divides the size of the data chunk by the byte rate without reading any samples: 88200 bytes at
// 44100 bytes per second last 2 s. Every failure is a std::runtime_error, which clip_length
// catches.
double wav_length_seconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
      std::string(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
      std::string(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE") {
    throw std::runtime_error(file.string() + ": not a WAV file (no RIFF/WAVE header)");
  }
  std::uint32_t byte_rate = 0;
  // Chunks until "data"; a "fmt " chunk before it gives the byte rate.
  for (int guard = 0; guard < 64; ++guard) {
    // The cap of 64 chunks bounds the scan; running past it ends in the same error as a file that
    // stops early.
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
    const std::string id(reinterpret_cast<const char*>(head.data()), 4);
    const std::uint32_t size = le32(head.data() + 4);
    if (id == "fmt ") {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) break;
      // The byte rate follows the format tag, channel count and sample rate, which take 2 + 2 + 4
      // bytes.
      byte_rate = le32(fmt.data() + 8);
      // RIFF chunks are padded to an even length. Sixteen bytes are already consumed, so a size of
      // 18 skips 2 more, and 17 skips 1 plus the pad byte.
      in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1u)), std::ios::cur);
    } else if (id == "data") {
      // Also guards the division below against a rate of 0.
      if (byte_rate == 0) throw std::runtime_error(file.string() + ": WAV data before a usable 'fmt ' chunk");
      return static_cast<double>(size) / static_cast<double>(byte_rate);
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
    }
  }
  throw std::runtime_error(file.string() + ": WAV file without a 'data' chunk");
}

// Clamps to 0..1, so 1.4 becomes 1. NaN would pass both comparisons and be stored, hence the early
// return that keeps the old volume.
void AudioSystem::set_master_volume(float v) {
  if (std::isnan(v)) return;
  master_volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void AudioSystem::set_channel_volume(ClipKind kind, float v) {
  if (std::isnan(v)) return;
  channels_[index(kind)] = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The source must already be owned by a shared_ptr, otherwise shared_from_this throws.
void AudioSystem::add(AudioSource& source) {
  sources_.push_back(std::static_pointer_cast<Component>(source.shared_from_this()));
}

// Leaves out sources that are not live but keeps them registered, since they may come back. The
// raw pointers do not own anything, so use them at once and do not store them.
std::vector<AudioSource*> AudioSystem::sources() const {
  std::vector<AudioSource*> out;
  for (const auto& w : sources_) {
    const auto c = w.lock();
    if (c && c->is_live() && !c->is_gone()) out.push_back(static_cast<AudioSource*>(c.get()));
  }
  return out;
}

// An empty path means the name was refused. When neither file exists the .wav path is still
// returned, so the caller has to test for existence.
std::filesystem::path AudioSystem::clip_path(const std::filesystem::path& assets_dir, const std::string& clip) {
  // Scene data names a clip inside the sounds folder; nothing may climb out.
  const std::filesystem::path rel(clip);
  // The root name test catches Windows names such as "C:x", which are not absolute.
  if (clip.empty() || rel.is_absolute() || rel.has_root_name()) return {};
  for (const auto& part : rel) {
    if (part == "..") return {};
  }
  // A WAV, else an Ogg Vorbis (the spoken hints are kept small that way).
  std::filesystem::path file = assets_dir / "sounds" / (clip + ".wav");
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::filesystem::path ogg = assets_dir / "sounds" / (clip + ".ogg");
    if (std::filesystem::exists(ogg, ec)) file = std::move(ogg);
  }
  return file;
}

// Results are cached by clip name, failures included, so a broken file is reported once and a file
// changed later is not measured again. A missing file gives the default length without an error.
double AudioSystem::clip_length(const std::string& clip, const AudioSource& asking) {
  if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
  Engine& engine = asking.engine();
  double length = kUnknownLength;
  const std::filesystem::path file = clip_path(engine.project().assets_dir, clip);
  const std::string where = " (AudioSource on '" + asking.object().name() + "', field 'clip')";
  if (file.empty()) {
    if (!clip.empty()) engine.log().error("sound clip '" + clip + "' leaves the sounds folder" + where);
  } else {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      try {
        length = file.extension() == ".ogg" ? ogg_vorbis_length(file).seconds : wav_length_seconds(file);
      } catch (const std::runtime_error& e) {
        engine.log().error(std::string(e.what()) + where + "; playing it as 1 s");
      }
    }
  }
  lengths_.emplace(clip, length);
  return length;
}

const SoundManifest& AudioSystem::manifest(Engine& engine) {
  if (!manifest_read_) {
    // Set before the read, so a manifest with problems is neither read nor logged again on the
    // next call.
    manifest_read_ = true;
    std::vector<std::string> problems;
    manifest_ = SoundManifest::read(engine.project().assets_dir / "sounds" / "manifest.json", problems);
    for (const auto& p : problems) engine.log().error(p);
  }
  return manifest_;
}

// Marking it as read stops manifest() from loading the file over the one given here.
void AudioSystem::use_manifest(SoundManifest m) {
  manifest_ = std::move(m);
  manifest_read_ = true;
}

// speaker_ is not cleared when a line ends; the is_heard test is what turns a finished or stopped
// speaker into null.
const AudioSource* AudioSystem::speaker() const {
  const auto c = speaker_.lock();
  if (!c || c->is_gone()) return nullptr;
  const auto* s = static_cast<const AudioSource*>(c.get());
  return s->is_heard() ? s : nullptr;
}

// Clips that are not voices always pass and leave the speaker alone. A voice meeting another one
// wins only if the current line yields and the new one does not; two yielding lines leave the
// first speaking.
bool AudioSystem::claim_voice(AudioSource& source) {
  if (manifest(source.engine()).kind_of(source.clip) != ClipKind::voice) return true;
  // The same source played again restarts its own line.
  if (const AudioSource* now = speaker(); now && now != &source) {
    if (!now->yields || source.yields) {
      ++dropped_voices_;
      return false;
    }
    // speaker() returns a const pointer, so the source is reached again through speaker_ to be
    // stopped.
    static_cast<AudioSource&>(*speaker_.lock()).stop();
  }
  speaker_ = std::static_pointer_cast<Component>(source.shared_from_this());
  return true;
}

void AudioSystem::animate_phase(Engine& engine, double) {
  for (const auto& w : sources_) {
    const auto c = w.lock();
    if (!c || c->is_gone()) continue;
    auto& s = static_cast<AudioSource&>(*c);
    if (s.playing_ && !s.loop && engine.clock().reached(s.started_at_ + s.length_)) s.playing_ = false;
  }
  std::erase_if(sources_, [](const std::weak_ptr<Component>& w) {
    const auto c = w.lock();
    return !c || c->is_gone();
  });
}

// For callers that cannot do without sound; AudioSource itself asks for the service and copes with
// a null result.
AudioSystem& audio(Engine& engine) {
  AudioSystem* a = engine.service<AudioSystem>();
  if (!a) throw StepFailure("the engine has no audio system");
  return *a;
}

}  // namespace engine
