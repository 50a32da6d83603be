// Music decoded a slice at a time (the browser's way, with no threads): each
// slice keeps to its share of audio, the samples are the mixer's own whole
// decode of the file, a file that is not Vorbis fails naming it, and the
// scene's music starts from the finished decode when the scene has run 2 s.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_manifest.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sliced_decode.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::sdl::SdlAudio;
using engine::sdl::SlicedDecode;
using std::chrono::milliseconds;

const std::filesystem::path kSounds = TAXI_SOURCE_DIR "/assets/sounds";

// The game's audio on SDL's silent device: the mixer opened as the game opens it.
class SlicedDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    world_.load(R"({"objects": []})", "Menu");
    audio_ = std::make_unique<SdlAudio>(world_.engine(), sounds_.path(), SdlAudio::MusicDecoding::kSliced);
    ASSERT_TRUE(audio_->has_device());
  }
  void TearDown() override {
    audio_.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  TempDir sounds_;
  TestWorld world_;
  std::unique_ptr<SdlAudio> audio_;
};

struct Case {
  const char* clip;
  int slice_ms;
};

TEST_F(SlicedDecodeTest, EverySliceKeepsToItsBudgetAndTheWholeIsTheMixersOwnDecode) {
  for (const Case c : {Case{"calm_menu", 1000}, Case{"calm_play", 1000}, Case{"calm_menu", 250}, Case{"calm_play", 7000}}) {
    SCOPED_TRACE(std::string(c.clip) + " in slices of " + std::to_string(c.slice_ms) + " ms");
    const std::filesystem::path file = kSounds / (std::string(c.clip) + ".ogg");
    engine::sdl::ChunkPtr whole(Mix_LoadWAV(file.string().c_str()));
    ASSERT_TRUE(whole);

    SlicedDecode d(file);
    ASSERT_EQ(d.error(), "");
    const std::uint64_t budget = static_cast<std::uint64_t>(d.rate()) * static_cast<std::uint64_t>(c.slice_ms) / 1000;
    int slices = 0;
    std::uint64_t before = 0;
    while (!d.step(milliseconds(c.slice_ms))) {
      ++slices;
      ASSERT_LE(d.decoded_frames() - before, budget);
      ASSERT_GT(d.decoded_frames(), before) << "a slice that decodes nothing never finishes";
      before = d.decoded_frames();
      ASSERT_LT(slices, 10000);
    }
    EXPECT_LE(d.decoded_frames() - before, budget);
    // 48 s of music: no slice more than its share, no more slices than needed.
    EXPECT_LE(static_cast<std::uint64_t>(slices), d.decoded_frames() / budget + 1);

    const float peak = d.peak();
    engine::sdl::ChunkPtr sliced = d.take();
    ASSERT_TRUE(sliced);
    ASSERT_EQ(sliced->alen, whole->alen);
    EXPECT_EQ(std::memcmp(sliced->abuf, whole->abuf, whole->alen), 0) << "the samples differ from Mix_LoadWAV's";
    const auto* s = reinterpret_cast<const Sint16*>(whole->abuf);
    int highest = 0;
    for (Uint32 i = 0; i < whole->alen / 2; ++i) highest = std::max(highest, std::abs(static_cast<int>(s[i])));
    EXPECT_FLOAT_EQ(peak, static_cast<float>(highest) / 32768.0f);
    EXPECT_FALSE(d.take()) << "handed over once";
  }
}

TEST_F(SlicedDecodeTest, AFileThatIsNotVorbisFailsAtOnceNamingTheFile) {
  const std::filesystem::path file = sounds_.path() / "tune.ogg";
  std::ofstream(file) << "RIFF and nothing else";
  SlicedDecode d(file);
  EXPECT_TRUE(d.done());
  EXPECT_TRUE(d.step(milliseconds(1000)));
  EXPECT_NE(d.error().find(file.string() + " could not be read"), std::string::npos) << d.error();
  EXPECT_FALSE(d.take());
}

TEST_F(SlicedDecodeTest, TheScenesMusicStartsFromTheWholeDecodeWhenTheSceneHasRunTwoSeconds) {
  std::filesystem::copy_file(kSounds / "calm_menu.ogg", sounds_.path() / "tune.ogg");
  engine::SoundManifest m;
  m.kinds = {{"tune", engine::ClipKind::music}};
  m.music_of_scene = {{"Menu", "tune"}};
  engine::audio(world_.engine()).use_manifest(m);
  engine::sdl::ChunkPtr whole(Mix_LoadWAV((sounds_.path() / "tune.ogg").string().c_str()));
  ASSERT_TRUE(whole);

  // The slices begin at once, one a frame; the music waits for the scene to
  // have run 2 s, when a decode on a thread would have brought it.
  const auto begun = std::chrono::steady_clock::now();
  const int slices = 48;  // 48 s of music at 1 s a frame
  for (int frame = 0; frame < slices + 2; ++frame) audio_->update(world_.engine());
  ASSERT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(1900)) << "the machine is too slow for this check";
  EXPECT_EQ(audio_->music(), "") << "the music came in before the scene had run 2 s";
  std::this_thread::sleep_until(begun + std::chrono::milliseconds(2100));
  audio_->update(world_.engine());
  ASSERT_EQ(audio_->music(), "tune");
  ASSERT_EQ(Mix_Playing(0), 1);
  const Mix_Chunk* playing = Mix_GetChunk(0);
  ASSERT_TRUE(playing);
  ASSERT_EQ(playing->alen, whole->alen);
  EXPECT_EQ(std::memcmp(playing->abuf, whole->abuf, whole->alen), 0);
  EXPECT_TRUE(world_.errors().empty());
}

}  // namespace
}  // namespace taxi_test
