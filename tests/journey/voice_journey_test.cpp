// The wash played by the autoplay's scripted pointer, as in the journey: one
// sweep can start several praise lines in one frame. With the shipped sound
// manifest at most one voice is heard in any frame, while every play the
// scene makes (its praise rotation, its "Audio count=" lines) stays exactly
// what it is when no clip is a voice. And in the whole journey each thing a
// child finishes says its own line, and that line is heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/ogg_length.h"
#include "platform/audio/sound_manifest.h"
#include "tests/journey/fixtures/autoplay_world.h"

namespace taxi_test {
namespace {

struct WashSound {
  std::map<std::string, std::uint64_t> plays;  // per clip, over the whole wash
  std::vector<std::string> log;
  std::size_t most_voices_heard = 0;    // in one frame
  std::size_t most_voices_playing = 0;  // in the model, in one frame
  std::uint64_t dropped = 0;
  bool finished = false;
};

WashSound play_wash(int car, bool shipped_manifest) {
  auto w = AutoplayWorld::one_scene("Scene3", car);
  auto& audio = engine::audio(w->engine());
  std::vector<std::string> problems;
  const auto voices =
      engine::SoundManifest::read(w->project().assets_dir / "sounds" / "manifest.json", problems);
  EXPECT_TRUE(problems.empty());
  if (!shipped_manifest) audio.use_manifest({});

  WashSound out;
  std::map<const engine::AudioSource*, std::pair<std::string, std::uint64_t>> seen;
  w->play(120.0, {}, [&] {
    if (w->engine().scene_name() != "Scene3") return;
    std::size_t heard = 0, playing = 0;
    for (const engine::AudioSource* s : audio.sources()) {
      seen[s] = {s->clip, s->play_count()};
      if (voices.kind_of(s->clip) != engine::ClipKind::voice) continue;
      heard += s->is_heard() ? 1 : 0;
      playing += s->is_playing() ? 1 : 0;
    }
    out.most_voices_heard = std::max(out.most_voices_heard, heard);
    out.most_voices_playing = std::max(out.most_voices_playing, playing);
  });
  for (const auto& [source, clip_plays] : seen) out.plays[clip_plays.first] += clip_plays.second;
  // The scene's own lines; the mixer's "[audio] play:" lines differ by design
  // (a dropped voice line is not heard).
  for (const std::string& l : w->engine().log().lines()) {
    if (l.rfind("[audio] ", 0) != 0) out.log.push_back(l);
  }
  out.dropped = audio.dropped_voices();
  out.finished = w->player().summary(w->engine()).finished;
  return out;
}

TEST(VoiceInTheWash, AtMostOneVoiceIsHeardInAnyFrameAndEveryPlayStays) {
  for (const int car : {0, 4, 8}) {
    SCOPED_TRACE("car " + std::to_string(car));
    const WashSound gated = play_wash(car, true);
    const WashSound plain = play_wash(car, false);
    ASSERT_TRUE(gated.finished && plain.finished);
    EXPECT_GT(plain.most_voices_heard, 1u) << "the wash no longer starts praise lines together";
    EXPECT_GT(gated.most_voices_playing, 1u);
    EXPECT_LE(gated.most_voices_heard, 1u);
    EXPECT_GT(gated.dropped, 0u);
    EXPECT_EQ(gated.plays, plain.plays);
    EXPECT_GT(gated.plays.count("praise_0") ? gated.plays.at("praise_0") : 0u, 0u);
    EXPECT_EQ(gated.log, plain.log);
    EXPECT_NE(std::find_if(gated.log.begin(), gated.log.end(),
                           [](const std::string& l) { return l.rfind("Audio count=", 0) == 0; }),
              gated.log.end());
  }
}

TEST(VoiceInTheJourney, EachFinishSaysItsOwnLineAndItIsHeard) {
  struct Line {
    const char* clip;
    const char* scene;
    int plays;
  };
  const Line lines[] = {
      {"voice_lets_drive", "RacingScene", 1}, {"voice_shiny_coins", "RacingScene", 1},
      {"voice_fuel_time", "RacingScene", 1}, {"voice_full_tank", "Scene1", 1},
      {"voice_coins", "Reward", 1},      {"voice_fixed", "Scene2", 1},
      {"voice_bye", "Customer", 1},
  };
  for (const int car : {0, 5}) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto w = AutoplayWorld::journey(car);
    auto& audio = engine::audio(w->engine());
    struct Said {
      std::string scene;
      bool heard;
    };
    std::map<std::string, std::vector<Said>> said;
    std::map<const engine::AudioSource*, std::uint64_t> last;
    std::string scene;
    w->play(300.0, {}, [&] {
      if (w->engine().scene_name() != scene) {
        scene = w->engine().scene_name();
        last.clear();  // the sources of the scene before are gone
      }
      for (const engine::AudioSource* s : audio.sources()) {
        auto [it, added] = last.emplace(s, 0);
        if (s->play_count() == it->second) continue;
        it->second = s->play_count();
        said[s->clip].push_back({scene, s->is_heard()});
      }
    });
    ASSERT_TRUE(w->player().summary(w->engine()).finished);
    // The first stop says the trip's customer's own greeting (the place the autoplay chose on the map).
    const auto greeting = std::find_if(said.begin(), said.end(), [](const auto& c) {
      return c.first == "voice_hello" || c.first.rfind("greet_", 0) == 0;
    });
    ASSERT_NE(greeting, said.end()) << "no customer greeted the child";
    ASSERT_EQ(greeting->second.size(), 1u) << greeting->first;
    EXPECT_EQ(greeting->second.front().scene, "RacingScene") << greeting->first;
    EXPECT_TRUE(greeting->second.front().heard) << greeting->first << " was started while another voice spoke";
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const auto& c) {
                return c.first == "voice_hello" || c.first.rfind("greet_", 0) == 0;
              }), 1) << "one customer a trip greets";
    for (const Line& l : lines) {
      ASSERT_EQ(said[l.clip].size(), static_cast<std::size_t>(l.plays)) << l.clip;
      for (const Said& s : said[l.clip]) {
        EXPECT_EQ(s.scene, l.scene) << l.clip;
        EXPECT_TRUE(s.heard) << l.clip << " was started while another voice spoke";
      }
    }
  }
}

}  // namespace
}  // namespace taxi_test

namespace taxi_test {
namespace {

// From the log alone: each "[audio] play: NAME" line stamped with the frame
// it was written in, and each voice line's length from its file. Over whole
// journeys of every taxi no voice line starts before the one before it ends
// (a praise source that says its line again starts it over).
TEST(VoiceInTheJourney, FromTheLoggedStartsNoTwoVoiceLinesEverSoundAtOnce) {
  const std::string prefix = "[audio] play: ";
  for (int car = 0; car <= 8; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto w = AutoplayWorld::journey(car);
    std::vector<std::string> problems;
    const auto manifest =
        engine::SoundManifest::read(w->project().assets_dir / "sounds" / "manifest.json", problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    struct Said {
      double at;
      std::string clip;
    };
    std::vector<Said> voices;
    std::size_t read = 0;
    w->play(300.0, {}, [&] {
      const auto& lines = w->engine().log().lines();
      for (; read < lines.size(); ++read) {
        if (lines[read].rfind(prefix, 0) != 0) continue;
        const std::string clip = lines[read].substr(prefix.size());
        if (manifest.kind_of(clip) == engine::ClipKind::voice) voices.push_back({w->engine().clock().time(), clip});
      }
    });
    ASSERT_TRUE(w->player().summary(w->engine()).finished);
    ASSERT_GE(voices.size(), 8u) << "the journey's spoken lines are logged as they start";
    for (std::size_t i = 1; i < voices.size(); ++i) {
      // Only a heard line is logged, so the same line again is its own source
      // starting it over: one voice, cut and begun anew.
      if (voices[i].clip == voices[i - 1].clip) continue;
      const auto file = engine::AudioSystem::clip_path(w->project().assets_dir, voices[i - 1].clip);
      const double length =
          file.extension() == ".ogg" ? engine::ogg_vorbis_length(file).seconds : engine::wav_length_seconds(file);
      const double ends = voices[i - 1].at + length;
      EXPECT_GE(voices[i].at + 1e-6, ends) << voices[i].clip << " starts while " << voices[i - 1].clip << " speaks";
    }
  }
}

}  // namespace
}  // namespace taxi_test
