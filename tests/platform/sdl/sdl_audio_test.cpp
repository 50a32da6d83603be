// Audio sources through SDL2_mixer on SDL's silent "dummy" device: playing,
// stopping, loops, hidden and destroyed sources; and a run with no device.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
void write_wav(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 2000 : -2000));
}

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

constexpr const char* kScene = R"({"objects": [
  {"id": "hum", "name": "Hum", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
  {"id": "pop", "name": "Pop", "components": [{"type": "AudioSource", "clip": "pop"}]},
  {"id": "lost", "name": "Lost", "components": [{"type": "AudioSource", "clip": "nothing_here"}]}
]})";

TEST(SdlAudio, SourcesPlayStopAndGoQuietWhenHiddenOrDestroyed) {
  AudioDriver dummy("dummy");
  TempDir sounds;
  write_wav(sounds.path() / "hum.wav", 0.2);
  write_wav(sounds.path() / "pop.wav", 0.05);
  TestWorld w;
  w.load(kScene);
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  ASSERT_TRUE(audio.has_device());
  auto& hum = w.component<engine::AudioSource>("hum");

  hum.play();
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 1u);
  hum.stop();
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 0u);

  hum.play();
  audio.update(w.engine());
  w.object("hum").set_active(false);
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 0u);

  w.object("hum").set_active(true);
  hum.play();
  w.component<engine::AudioSource>("pop").play();
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 2u);
  // The loop outlasts its clip; the one-shot ends and is not started again.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  audio.update(w.engine());
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 1u);

  w.engine().destroy(w.object("hum"));
  w.frames(1);
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 0u);
}

TEST(SdlAudio, MissingClipIsReportedOnceWithItsObjectAndField) {
  AudioDriver dummy("dummy");
  TempDir sounds;
  TestWorld w;
  w.load(kScene);
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  w.component<engine::AudioSource>("lost").play();
  audio.update(w.engine());
  audio.update(w.engine());
  const auto errors = w.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("AudioSource on object 'Lost', field 'clip': no sound 'nothing_here'"), std::string::npos)
      << errors[0];
}

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  AudioDriver none("no-such-audio-driver");
  TempDir sounds;
  write_wav(sounds.path() / "hum.wav", 0.2);
  TestWorld w;
  w.load(kScene);
  w.take_log();
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  EXPECT_FALSE(audio.has_device());
  w.component<engine::AudioSource>("hum").play();
  audio.update(w.engine());
  w.frames(3);
  audio.update(w.engine());
  const auto lines = w.take_log();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("No audio device (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("): the game runs silent."), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace taxi_test
