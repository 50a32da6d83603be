// Audio sources end after their clip's length (from the WAV header), loop
// when told, and only play when live; the master volume stays within 0..1.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/object/engine.h"
#include "tests/support/test_world.h"
#include "tests/support/wav_file.h"

namespace taxi_test {
namespace {

// Silent 8000 Hz clips with a "LIST" chunk before the data, as many tools write one.
const WavShape kListed{.rate = 8000, .info_chunk = true};

// "sfx/missing" never gets a file in these tests, so the source "none" stands for the one-second
// fallback length.
constexpr const char* kSounds = R"({"objects": [
  {"id": "horn", "components": [{"type": "AudioSource", "clip": "sfx/horn"}]},
  {"id": "engine", "components": [{"type": "AudioSource", "clip": "sfx/engine", "loop": true}]},
  {"id": "none", "components": [{"type": "AudioSource", "clip": "sfx/missing"}]}
]})";

// Both files carry a LIST chunk before their data, so a length of exactly 0.5 shows that the
// reader steps over chunks it does not need.
TEST(Audio, ClipEndsAfterTheLengthInItsWavHeaderOrAfterOneSecondWithoutAFile) {
  TestWorld w;
  write_wav(w.project().assets_dir / "sounds" / "sfx" / "horn.wav", 0.5, kListed);
  write_wav(w.project().assets_dir / "sounds" / "sfx" / "engine.wav", 0.25, kListed);
  w.load(kSounds);
  auto& horn = w.component<engine::AudioSource>("horn");
  auto& loop = w.component<engine::AudioSource>("engine");
  auto& none = w.component<engine::AudioSource>("none");
  // All three start at the same moment, so the frame counts below run from one common start.
  for (auto* s : {&horn, &loop, &none}) s->play();
  EXPECT_DOUBLE_EQ(horn.length(), 0.5);
  // A frame is 1/60 s: 29 frames are about 0.483 s, just short of the 0.5 s clip, and the
  // thirtieth reaches its end.
  w.frames(29);
  EXPECT_TRUE(horn.is_playing());
  w.frames(1);
  EXPECT_FALSE(horn.is_playing());
  EXPECT_TRUE(none.is_playing());
  // Sixty frames in all make the one second of the source without a file. The looping 0.25 s clip
  // has been through its length four times by then.
  w.frames(30);
  EXPECT_FALSE(none.is_playing());
  EXPECT_TRUE(loop.is_playing()) << "a looping clip plays until stopped";
  loop.stop();
  EXPECT_FALSE(loop.is_playing());
  // A missing clip file is not an error, unlike the broken files and names further down.
  EXPECT_TRUE(w.errors().empty());
}

// The first play alone would end at frame 60. Played again at frame 45, the clip runs to frame
// 105, so it must still play at frame 90 and be over after 15 more.
TEST(Audio, PlayingAgainRestartsTheClip) {
  TestWorld w;
  w.load(kSounds);
  auto& none = w.component<engine::AudioSource>("none");
  none.play();
  w.frames(45);
  none.play();
  EXPECT_EQ(none.play_count(), 2u);
  w.frames(45);
  EXPECT_TRUE(none.is_playing());
  w.frames(15);
  EXPECT_FALSE(none.is_playing());
}

TEST(Audio, BadClipFilesAndNamesAreLoggedAndPlayForOneSecond) {
  struct Case {
    const char* clip;
    const char* message;
  };
  // The first clip exists but has no WAV header; the other two are refused by their names.
  // Messages are matched as substrings, so the last case may give only the start of its line.
  for (const Case c : {Case{"broken", "broken.wav: not a WAV file (no RIFF/WAVE header) (AudioSource on 'a', field 'clip')"},
                       Case{"../../secret", "sound clip '../../secret' leaves the sounds folder (AudioSource on 'a', field 'clip')"},
                       Case{"/etc/hostname", "sound clip '/etc/hostname' leaves the sounds folder"}}) {
    TestWorld w;
    std::filesystem::create_directories(w.project().assets_dir / "sounds");
    std::ofstream(w.project().assets_dir / "sounds" / "broken.wav") << "not a sound";
    w.load(std::string(R"({"objects": [{"id": "a", "components": [{"type": "AudioSource", "clip": ")") + c.clip +
           R"("}]}]})");
    auto& a = w.component<engine::AudioSource>("a");
    a.play();
    // The second play meets the same bad clip and must not add a second log line.
    a.play();
    ASSERT_EQ(w.errors().size(), 1u) << "once per clip";
    EXPECT_NE(w.errors()[0].find(c.message), std::string::npos) << w.errors()[0];
    EXPECT_DOUBLE_EQ(a.length(), 1.0);
  }
}

// Being disabled works both ways: play() on a disabled source does nothing, and disabling a source
// that plays silences it at once, with no frame run in between.
TEST(Audio, DisabledSourceDoesNotStart) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "a", "components": [{"type": "AudioSource", "clip": "x", "enabled": false}]}]})");
  auto& a = w.component<engine::AudioSource>("a");
  a.play();
  EXPECT_FALSE(a.is_playing());
  a.set_enabled(true);
  a.play();
  EXPECT_TRUE(a.is_playing());
  a.set_enabled(false);
  EXPECT_FALSE(a.is_playing());
}

TEST(Audio, MasterVolumeStaysWithinZeroAndOne) {
  TestWorld w;
  auto& audio = engine::audio(w.engine());
  EXPECT_EQ(audio.master_volume(), 1.0f);
  struct Case {
    float set, expect;
  };
  // Values outside the range go to the nearer end, such as 7 to 1 and -1 to 0. NaN needs its own
  // rule because each ordered comparison with it is false; here it must give full volume.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{7.0f, 1.0f}, Case{-1.0f, 0.0f},
                       Case{std::numeric_limits<float>::infinity(), 1.0f},
                       Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
    audio.set_master_volume(c.set);
    EXPECT_EQ(audio.master_volume(), c.expect) << c.set;
  }
}

}  // namespace
}  // namespace taxi_test
