// The shipped sounds folder and its manifest agree: every clip has its file
// and every file its entry, music is Ogg Vorbis and named for real scenes,
// effects are WAV (the streets' sound loops Ogg) and spoken lines WAV or Ogg
// (the idle hints), every voice and effect is levelled to its kind's ceiling
// (tools/sound_levels.sh), and the folder fits the size budget of the browser build and the package.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/sound_manifest.h"
#include "platform/object/project.h"

namespace taxi_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(TAXI_SOURCE_DIR) / "assets" / "sounds";

// The 16-bit samples of a plain PCM WAV as the game's tools write it.
std::vector<std::int16_t> samples_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[12];
  in.read(head, 12);
  std::vector<std::int16_t> out;
  while (in) {
    char id[4];
    std::uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
    if (std::string(id, 4) != "data") {
      in.seekg(size + (size & 1u), std::ios::cur);
      continue;
    }
    out.resize(size / 2);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
    break;
  }
  return out;
}

// The 16-bit samples of an Ogg Vorbis file, decoded whole.
std::vector<std::int16_t> ogg_samples_of(const fs::path& file) {
  std::vector<std::int16_t> out;
  OggVorbis_File ogg;
  if (ov_fopen(file.c_str(), &ogg) != 0) return out;
  char buf[4096];
  int section = 0;
  for (long got; (got = ov_read(&ogg, buf, sizeof buf, 0, 2, 1, &section)) > 0;) {
    const auto* s = reinterpret_cast<const std::int16_t*>(buf);
    out.insert(out.end(), s, s + got / 2);
  }
  ov_clear(&ogg);
  return out;
}

double db(double share) { return 20.0 * std::log10(share); }

TEST(ShippedSounds, ManifestAndFilesAgreeAndMusicIsOggForRealScenes) {
  std::vector<std::string> problems;
  const auto m = engine::SoundManifest::read(kSounds / "manifest.json", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  const auto project = engine::Project::load(kSounds.parent_path());
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(kSounds)) {
    if (e.path().filename() != "manifest.json") files.insert(e.path().filename().string());
  }
  std::set<std::string> listed;
  for (const auto& [clip, kind] : m.kinds) {
    std::string file = clip + (kind == engine::ClipKind::music ? ".ogg" : ".wav");
    // A voice or an effect may be Ogg Vorbis where its WAV would weigh on the download (the hints, the
    // trip's surprises, the streets' sound loops, the scenery's motions).
    if (kind != engine::ClipKind::music && !files.count(file)) file = clip + ".ogg";
    listed.insert(file);
    EXPECT_TRUE(files.count(file)) << "manifest.json lists '" << clip << "' but there is no " << file;
  }
  for (const auto& f : files) EXPECT_TRUE(listed.count(f)) << f << " is not in manifest.json (or has the wrong kind)";
  for (const auto& [scene, clip] : m.music_of_scene) EXPECT_TRUE(project.has_scene(scene)) << scene;
  EXPECT_EQ(m.music_of_scene.size(), project.scenes.size()) << "a scene without music";
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(kSounds)) bytes += e.file_size();
  // The streets', weathers', surprises' and customers' sounds took it past 2 MiB; what the download
  // may weigh is the browser test's site ceiling, this only catches a stray uncompressed file.
  EXPECT_LT(bytes, 3u * 1024 * 1024);
}

TEST(ShippedSounds, EveryClipIsLevelledUnderItsKindsCeiling) {
  std::vector<std::string> problems;
  const auto m = engine::SoundManifest::read(kSounds / "manifest.json", problems);
  struct Ceiling {
    engine::ClipKind kind;
    double peak_db, rms_db;
  };
  const Ceiling ceilings[] = {{engine::ClipKind::voice, -3.0, -17.0}, {engine::ClipKind::effect, -6.0, -20.0}};
  int checked = 0;
  for (const auto& [clip, kind] : m.kinds) {
    for (const Ceiling& c : ceilings) {
      if (c.kind != kind) continue;
      // Vorbis coding may lift a peak a little over the level it was given.
      const bool ogg = fs::exists(kSounds / (clip + ".ogg"));
      const auto s = ogg ? ogg_samples_of(kSounds / (clip + ".ogg")) : samples_of(kSounds / (clip + ".wav"));
      const double slack = ogg ? 0.6 : 0.1;
      ASSERT_FALSE(s.empty()) << clip;
      double peak = 0.0, sum = 0.0;
      for (const std::int16_t x : s) {
        peak = std::max(peak, std::abs(static_cast<double>(x)) / 32768.0);
        sum += (x / 32768.0) * (x / 32768.0);
      }
      const double rms = std::sqrt(sum / static_cast<double>(s.size()));
      // A tenth of a dB for rounding to 16 bits.
      EXPECT_LE(db(peak), c.peak_db + slack) << clip;
      EXPECT_LE(db(rms), c.rms_db + slack) << clip;
      // Levelled up to one of the two, not merely quiet.
      EXPECT_TRUE(db(peak) > c.peak_db - slack || db(rms) > c.rms_db - slack) << clip << " is quieter than its kind";
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace taxi_test
