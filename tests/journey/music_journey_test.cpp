// The music of the journey: each place (menu, garage, road, fuel, wash,
// repair, goodbye) has a tune of its own, every tune is Ogg Vorbis at
// 44.1 kHz, and over the whole autoplay journey of every taxi no tune is
// heard more than twice. A tune is heard once for each play through: a stay
// under one music (unbroken across scenes with the same music) longer than
// the tune hears it again as it loops.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/ogg_length.h"
#include "platform/audio/sound_manifest.h"
#include "tests/journey/fixtures/autoplay_world.h"

namespace taxi_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(TAXI_SOURCE_DIR) / "assets" / "sounds";

engine::SoundManifest shipped_manifest() {
  std::vector<std::string> problems;
  auto m = engine::SoundManifest::read(kSounds / "manifest.json", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return m;
}

TEST(MusicOfThePlaces, EachPlaceHasATuneOfItsOwnAt44kHz) {
  const auto m = shipped_manifest();
  const std::map<std::string, std::vector<std::string>> places = {
      {"menu", {"Splash", "Loading", "MainMenu"}}, {"garage", {"Garage", "CarSelection"}},
      {"road", {"RacingScene"}},                   {"fuel", {"Scene1"}},
      {"wash", {"Scene3"}},                        {"repair", {"Scene2"}},
      {"goodbye", {"Customer"}},
  };
  std::map<std::string, std::string> place_of_tune;
  for (const auto& [place, scenes] : places) {
    for (const auto& scene : scenes) {
      const std::string tune = m.music_for(scene);
      ASSERT_FALSE(tune.empty()) << scene << " has no music";
      auto [it, added] = place_of_tune.emplace(tune, place);
      EXPECT_EQ(it->second, place) << tune << " plays in the " << it->second << " and in the " << place;
    }
  }
  EXPECT_EQ(place_of_tune.size(), places.size());
  for (const auto& [clip, kind] : m.kinds) {
    if (kind != engine::ClipKind::music) continue;
    const auto length = engine::ogg_vorbis_length(kSounds / (clip + ".ogg"));
    EXPECT_EQ(length.rate, 44100) << clip;
    EXPECT_GT(length.seconds, 8.0) << clip;
  }
}

TEST(MusicInTheJourney, NoTuneIsHeardMoreThanTwiceInAJourney) {
  const auto m = shipped_manifest();
  std::map<std::string, double> length;
  for (const auto& [clip, kind] : m.kinds) {
    if (kind == engine::ClipKind::music) length[clip] = engine::ogg_vorbis_length(kSounds / (clip + ".ogg")).seconds;
  }
  for (int car = 0; car <= 8; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto w = AutoplayWorld::journey(car);
    // Each stay under one music: its tune and how long it lasted.
    std::vector<std::pair<std::string, double>> stays;
    w->play(300.0, {}, [&] {
      const std::string tune = m.music_for(w->engine().scene_name());
      if (stays.empty() || stays.back().first != tune) stays.push_back({tune, 0.0});
      stays.back().second += engine::Engine::kHeadlessFrame;
    });
    ASSERT_TRUE(w->player().summary(w->engine()).finished);
    std::map<std::string, int> heard;
    std::set<std::string> places;
    for (const auto& [tune, seconds] : stays) {
      ASSERT_FALSE(tune.empty());
      heard[tune] += static_cast<int>(std::ceil(seconds / length.at(tune) - 1e-9));
    }
    EXPECT_GE(heard.size(), 7u) << "a tune for every place of the journey";
    for (const auto& [tune, times] : heard) EXPECT_LE(times, 2) << tune;
  }
}

}  // namespace
}  // namespace taxi_test
