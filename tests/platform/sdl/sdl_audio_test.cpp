// Audio sources through SDL2_mixer on SDL's silent "dummy" device: playing,
// stopping, loops, hidden and destroyed sources; and a run with no device.
// On SDL's "disk" device, which writes the mix to a file: loud clips together
// never clip. The scene's music: fading in, under a voice, following the
// master volume, unbroken into a scene with the same music.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_manifest.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/support/test_world.h"
#include "tests/support/wav_file.h"

namespace taxi_test {
namespace {

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  // Both variables are removed so that the next test starts without them. Removing one that was
  // never set does nothing, so tests that use no disk file need no special case.
  ~AudioDriver() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

// Updates the mixer every 20 ms of real time for `seconds`.
void run_for(engine::sdl::SdlAudio& audio, TestWorld& w, double seconds) {
  // The count is cut to a whole number: 1.5 s gives 75 updates and 0.02 s gives one. A sleep may
  // overrun, so the real time spent can be longer than asked, and checks made after it should
  // allow for that.
  for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
    audio.update(w.engine());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Covers the three cases the tests need: a loop that ends only when stopped, a clip that ends by
// itself, and a clip name for which no test writes a file.
constexpr const char* kScene = R"({"objects": [
  {"id": "hum", "name": "Hum", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]},
  {"id": "pop", "name": "Pop", "components": [{"type": "AudioSource", "clip": "pop"}]},
  {"id": "lost", "name": "Lost", "components": [{"type": "AudioSource", "clip": "nothing_here"}]}
]})";

TEST(SdlAudio, SourcesPlayStopAndGoQuietWhenHiddenOrDestroyed) {
  AudioDriver dummy("dummy");
  TempDir sounds;
  write_wav(sounds.path() / "hum.wav", 0.2, {.level = 2000});
  write_wav(sounds.path() / "pop.wav", 0.05, {.level = 2000});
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
  // The source is hidden without a call to stop(), so the update has to notice the inactive object
  // itself and free its channel.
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
  // The 400 ms before this are twice the length of "hum" (0.2 s) and eight times that of "pop"
  // (0.05 s), so the one channel left is the loop. The second update would show a finished
  // one-shot being started again.
  audio.update(w.engine());
  audio.update(w.engine());
  EXPECT_EQ(audio.playing_channels(), 1u);

  // The loop would never end by itself, so a count of 0 can come only from the update stopping the
  // channel of a source that is gone.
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
  // The second update repeats the lookup's chance to fail while the source has been asked to play;
  // the count of one error below shows that the report is not repeated each frame.
  audio.update(w.engine());
  audio.update(w.engine());
  const auto errors = w.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("AudioSource on object 'Lost', field 'clip': no sound 'nothing_here'"), std::string::npos)
      << errors[0];
}

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  // SDL knows no driver of this name, so opening the device fails on any machine, even one with
  // working sound.
  AudioDriver none("no-such-audio-driver");
  TempDir sounds;
  write_wav(sounds.path() / "hum.wav", 0.2, {.level = 2000});
  TestWorld w;
  w.load(kScene);
  // Drops the lines logged while the scene loaded, so that the exact count of two below covers
  // only what the audio and the played clip write.
  w.take_log();
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  EXPECT_FALSE(audio.has_device());
  w.component<engine::AudioSource>("hum").play();
  audio.update(w.engine());
  w.frames(3);
  audio.update(w.engine());
  const auto lines = w.take_log();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 tests for a prefix. The reason in the brackets is left unchecked, as
  // only the text on either side of it is fixed here.
  EXPECT_EQ(lines[0].rfind("No audio device (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("): the game runs silent."), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "[audio] play: hum") << "the game's model still plays the clip";
}

TEST(SdlAudio, LoudClipsTogetherNeverClipAndOnlyOneVoiceIsMixed) {
  TempDir sounds;
  const auto capture = sounds.path() / "mix.raw";
  AudioDriver disk("disk");
  // The file name must be set before the SdlAudio is built, because the disk driver opens its
  // output along with the device.
  setenv("SDL_DISKAUDIOFILE", capture.string().c_str(), 1);
  std::string objects;
  for (int i = 0; i < 6; ++i) {
    const std::string clip = i < 4 ? "loud" + std::to_string(i) : "said" + std::to_string(i);
    // At a level of 30000 two clips already add up to 60000 where their peaks meet, far over the
    // 16-bit limit of 32767, so a mix without scaling would clip.
    write_wav(sounds.path() / (clip + ".wav"), 0.5, {.level = 30000});
    objects += std::string(i ? "," : "") + R"({"id": ")" + clip + R"(", "components": [{"type": "AudioSource", "clip": ")" +
               clip + R"("}]})";
  }
  TestWorld w;
  w.load(R"({"objects": [)" + objects + "]}");
  engine::SoundManifest m;
  m.kinds = {{"said4", engine::ClipKind::voice}, {"said5", engine::ClipKind::voice}};
  engine::audio(w.engine()).use_manifest(m);
  {
    // The inner block destroys the SdlAudio before the capture is read, so that the device is
    // closed and its file complete.
    engine::sdl::SdlAudio audio(w.engine(), sounds.path());
    ASSERT_TRUE(audio.has_device());
    for (const char* id : {"loud0", "loud1", "loud2", "loud3", "said4", "said5"}) {
      w.component<engine::AudioSource>(id).play();
    }
    audio.update(w.engine());
    // Six sources play, but only one voice is mixed at a time: four loud clips and one voice make
    // 5.
    EXPECT_EQ(audio.playing_channels(), 5u) << "the second voice is not mixed";
    // Five clips at 30000 can reach 150000 together, and 32767 / 150000 is about 0.22, so a scale
    // that prevents clipping in the worst case lies below 0.3.
    EXPECT_LT(audio.mix_scale(), 0.3f);
    run_for(audio, w, 0.3);
  }
  std::ifstream in(capture, std::ios::binary);
  std::vector<std::int16_t> mix;
  // Reads one 16-bit sample at a time in the machine's byte order and ends at the first read that
  // cannot fill both bytes.
  for (std::int16_t x; in.read(reinterpret_cast<char*>(&x), 2);) mix.push_back(x);
  // At least 11025 samples are needed for the checks to mean something. Being an ASSERT, it also
  // stops the test before max_element's result is dereferenced on an empty mix.
  ASSERT_GT(mix.size(), 44100u / 4) << "the disk device wrote too little";
  // Counts samples at the limits on both sides; -32768 is included by the second comparison.
  const auto clipped = std::count_if(mix.begin(), mix.end(), [](std::int16_t x) { return x >= 32767 || x <= -32767; });
  const auto peak = std::abs(static_cast<int>(*std::max_element(
      mix.begin(), mix.end(), [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); })));
  EXPECT_EQ(clipped, 0);
  // The check for clipping alone would also pass on silence, so this one sets a lower bound on
  // loudness.
  EXPECT_GT(peak, 20000) << "the mix is not loud where it could be";
}

TEST(SdlAudio, SceneMusicFadesInGoesUnderAVoiceFollowsTheVolumeAndCarriesOnIntoTheSameMusic) {
  AudioDriver dummy("dummy");
  TempDir sounds;
  write_wav(sounds.path() / "tune.wav", 2.0, {.level = 20000});
  write_wav(sounds.path() / "hi.wav", 3.0, {.level = 2000});
  TestWorld w;
  const std::string scene = R"({"objects": [{"id": "hi", "components": [{"type": "AudioSource", "clip": "hi"}]}]})";
  w.load(scene, "Menu");
  engine::SoundManifest m;
  m.kinds = {{"hi", engine::ClipKind::voice}, {"tune", engine::ClipKind::music}};
  // Two scenes share a tune and "Road" has no entry, which gives the test a change to the same
  // music and a change to none.
  m.music_of_scene = {{"Menu", "tune"}, {"Map", "tune"}};
  auto& system = engine::audio(w.engine());
  system.use_manifest(m);
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  ASSERT_TRUE(audio.has_device());
  // Mix_Playing gives 1 or 0 for a single channel, so the sum tells how many of the two music
  // channels are sounding. A sum of 1 rules out a second copy of the tune running beside the
  // first.
  auto music_channels = [] { return Mix_Playing(0) + Mix_Playing(1); };

  // The music decodes on a worker thread once the scene has run 2 s, and
  // starts when it is ready.
  run_for(audio, w, 1.5);
  EXPECT_EQ(audio.music(), "") << "a scene's first moments are left to its frames";
  // Waits up to 200 steps of 20 ms, about 4 s, for the decoding, but stops at the first step that
  // finds music. The volume check after it therefore sees the start of the fade.
  for (int i = 0; i < 200 && audio.music().empty(); ++i) run_for(audio, w, 0.02);
  EXPECT_EQ(audio.music(), "tune");
  EXPECT_LT(audio.music_volume(), 10) << "it fades in";
  run_for(audio, w, 1.5);
  // The volume after the fade is the yardstick for all later checks. The lower bound on it keeps
  // comparisons such as full / 2 and full / 4 from becoming trivial.
  const int full = audio.music_volume();
  EXPECT_GE(full, 50);

  w.component<engine::AudioSource>("hi").play();
  run_for(audio, w, 0.4);
  EXPECT_LT(audio.music_volume(), full / 2) << "a voice speaks over quieter music";
  // The voice is stopped long before its 3 s are over, so the return to the full volume follows
  // from the stop and not from the clip's end.
  w.component<engine::AudioSource>("hi").stop();
  run_for(audio, w, 1.0);
  EXPECT_EQ(audio.music_volume(), full);

  system.set_master_volume(0.0f);
  // One update with no waiting: the master volume must act at once, unlike the fades and the dip
  // under a voice, which are given time.
  audio.update(w.engine());
  EXPECT_EQ(audio.music_volume(), 0) << "the sound switch silences the music";
  system.set_master_volume(1.0f);
  audio.update(w.engine());
  EXPECT_EQ(audio.music_volume(), full);
  system.set_channel_volume(engine::ClipKind::music, 0.25f);
  audio.update(w.engine());
  // Volumes are whole numbers, so a quarter may be rounded either way; the tolerance of 1 allows
  // for it.
  EXPECT_NEAR(audio.music_volume(), full / 4, 1) << "the music channel's volume";
  system.set_master_volume(0.0f);
  audio.update(w.engine());
  EXPECT_EQ(audio.music_volume(), 0) << "the sound switch silences the music whatever its channel's volume";
  system.set_master_volume(1.0f);
  system.set_channel_volume(engine::ClipKind::music, 1.0f);
  audio.update(w.engine());
  EXPECT_EQ(audio.music_volume(), full);

  w.load(scene, "Map");
  audio.update(w.engine());
  EXPECT_EQ(audio.music(), "tune");
  // A tune started anew would be fading in from below 10, as checked above, so a volume this close
  // to full shows that the old one kept playing.
  EXPECT_GE(audio.music_volume(), full - 2) << "the same music goes on across the scene change";
  EXPECT_EQ(music_channels(), 1);

  w.load(scene, "Road");
  // Only 0.2 s pass, so the fade-out is still under way when the scene with the tune comes back.
  // By then music() is already empty although the channel still sounds.
  run_for(audio, w, 0.2);
  EXPECT_EQ(audio.music(), "");
  w.load(scene, "Map");
  audio.update(w.engine());
  EXPECT_EQ(audio.music(), "tune") << "back to the music while it fades out";
  // Half the volume or more right after the return means the fading tune was taken up again from
  // where it stood, not started from silence.
  EXPECT_GE(audio.music_volume(), full / 2);
  run_for(audio, w, 0.5);
  EXPECT_EQ(audio.music_volume(), full);
  EXPECT_EQ(music_channels(), 1);

  w.load(scene, "Road");
  audio.update(w.engine());
  EXPECT_EQ(audio.music(), "");
  EXPECT_EQ(music_channels(), 1) << "it fades out";
  // This time the fade-out is left to finish, and the channel must then be free.
  run_for(audio, w, 1.3);
  EXPECT_EQ(music_channels(), 0);
  EXPECT_TRUE(w.errors().empty());
}

// Each clip plays at the master volume times its kind's channel volume.
TEST(SdlAudio, EachKindPlaysAtItsChannelsVolumeUnderTheMasterVolume) {
  AudioDriver dummy("dummy");
  TempDir sounds;
  // The clips last 3 s and their sources loop, so none can end while the volumes are being read.
  for (const char* clip : {"tune", "pop", "hi"}) write_wav(sounds.path() / (std::string(clip) + ".wav"), 3.0, {.level = 2000});
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "tune", "components": [{"type": "AudioSource", "clip": "tune", "loop": true}]},
    {"id": "pop", "components": [{"type": "AudioSource", "clip": "pop", "loop": true}]},
    {"id": "hi", "components": [{"type": "AudioSource", "clip": "hi", "loop": true}]}]})");
  engine::SoundManifest m;
  // "pop" is given no kind here; the checks below expect it to follow the effect channel.
  m.kinds = {{"hi", engine::ClipKind::voice}, {"tune", engine::ClipKind::music}};
  auto& system = engine::audio(w.engine());
  system.use_manifest(m);
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  ASSERT_TRUE(audio.has_device());
  for (const char* id : {"tune", "pop", "hi"}) w.component<engine::AudioSource>(id).play();
  // The sources start in scene order on the first free channels (2, 3, 4).
  auto volumes = [&] {
    // The update comes first because changed volumes reach the mixer only there.
    audio.update(w.engine());
    std::map<std::string, int> by_clip;
    const char* ids[] = {"tune", "pop", "hi"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Mix_Playing(2 + i)) << ids[i];
      // A volume of -1 makes Mix_Volume return the present value without changing it.
      by_clip[ids[i]] = Mix_Volume(2 + i, -1);
    }
    return by_clip;
  };
  using V = std::map<std::string, int>;
  EXPECT_EQ(volumes(), (V{{"tune", 128}, {"pop", 128}, {"hi", 128}}));
  system.set_channel_volume(engine::ClipKind::music, 0.25f);
  system.set_channel_volume(engine::ClipKind::voice, 0.5f);
  // 128 is the mixer's full volume, so the channels give 128 * 0.25 = 32 for the music and 128 *
  // 0.5 = 64 for the voice.
  EXPECT_EQ(volumes(), (V{{"tune", 32}, {"pop", 128}, {"hi", 64}}));
  system.set_channel_volume(engine::ClipKind::effect, 0.0f);
  system.set_master_volume(0.5f);
  // Both factors multiply: 128 * 0.25 * 0.5 = 16 and 128 * 0.5 * 0.5 = 32, while the effect
  // channel at 0 keeps "pop" silent whatever the master volume is.
  EXPECT_EQ(volumes(), (V{{"tune", 16}, {"pop", 0}, {"hi", 32}})) << "under the master volume";
  system.set_master_volume(0.0f);
  EXPECT_EQ(volumes(), (V{{"tune", 0}, {"pop", 0}, {"hi", 0}})) << "the sound switch mutes all";
  EXPECT_TRUE(w.errors().empty());
}

// A shipped music's first two pages (its identification, comment and setup
// headers), then zeros where its sound was: it decodes, to no sound at all.
std::string ogg_with_its_sound_zeroed() {
  std::ifstream shipped(std::string(TAXI_SOURCE_DIR) + "/assets/sounds/calm_menu.ogg", std::ios::binary);
  // The extra brackets around the first argument keep the compiler from reading the line as a
  // function declaration.
  std::string bytes((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  std::size_t sound_at = 0;
  // Each Ogg page starts with "OggS". The search begins one byte past the last find, so the page
  // at the file's start is skipped and two rounds end at the third page, where the sound begins.
  for (int page = 0; page < 2; ++page) sound_at = bytes.find("OggS", sound_at + 1);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(sound_at), bytes.end(), '\0');
  return bytes;
}

// A clip whose file holds no sound (zeroed, cut to nothing, random bytes) is
// reported once with the file, as a missing one is, instead of playing silence.
TEST(SdlAudio, AClipWithNoSoundInItIsReportedOnceNamingItsFile) {
  AudioDriver dummy("dummy");
  // The explicit length of 6 is needed because the literal holds a zero byte, at which a plain
  // conversion would stop after "OggS".
  const std::string cases[] = {std::string(110851, '\0'), "", std::string("OggS\0\x02", 6) + std::string(200, '\x55'),
                               ogg_with_its_sound_zeroed()};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    TempDir sounds;
    std::ofstream(sounds.path() / "pop.ogg", std::ios::binary) << bytes;
    TestWorld w;
    w.load(kScene);
    engine::sdl::SdlAudio audio(w.engine(), sounds.path());
    w.component<engine::AudioSource>("pop").play();
    audio.update(w.engine());
    // Asks for the same unusable clip a second time; the report must still appear only once.
    w.component<engine::AudioSource>("pop").play();
    audio.update(w.engine());
    const auto errors = w.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AudioSource on object 'Pop', field 'clip': " + (sounds.path() / "pop.ogg").string()),
              std::string::npos)
        << errors[0];
  }
}

TEST(SdlAudio, AMusicWithNoSoundInItIsReportedOnceNamingItsFile) {
  AudioDriver dummy("dummy");
  using Decoding = engine::sdl::SdlAudio::MusicDecoding;
  // Both ways of decoding must end in the same single report, so the whole setup is built afresh
  // for each.
  for (const Decoding decoding : {Decoding::kBackground, Decoding::kSliced}) {
    SCOPED_TRACE(decoding == Decoding::kSliced ? "sliced" : "background");
    TempDir sounds;
    std::ofstream(sounds.path() / "tune.ogg", std::ios::binary) << ogg_with_its_sound_zeroed();
    TestWorld w;
    w.load(kScene, "Menu");
    engine::SoundManifest m;
    m.kinds = {{"tune", engine::ClipKind::music}};
    m.music_of_scene = {{"Menu", "tune"}};
    engine::audio(w.engine()).use_manifest(m);
    engine::sdl::SdlAudio audio(w.engine(), sounds.path(), decoding);
    // Music is left alone for a scene's first 2 s, so 2.2 s reaches the decoding and leaves it a
    // moment to fail.
    run_for(audio, w, 2.2);
    EXPECT_EQ(audio.music(), "");
    const auto errors = w.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((sounds.path() / "tune.ogg").string() + " could not be read (no sound in it"),
              std::string::npos)
        << errors[0];
  }
}

TEST(SdlAudio, AMissingMusicIsReportedOnceNamingTheManifestAndTheClip) {
  AudioDriver dummy("dummy");
  TempDir sounds;
  TestWorld w;
  w.load(kScene, "Menu");
  engine::SoundManifest m;
  m.kinds = {{"tune", engine::ClipKind::music}};
  m.music_of_scene = {{"Menu", "tune"}};
  engine::audio(w.engine()).use_manifest(m);
  engine::sdl::SdlAudio audio(w.engine(), sounds.path());
  run_for(audio, w, 2.2);
  EXPECT_EQ(audio.music(), "");
  const auto errors = w.errors();
  ASSERT_EQ(errors.size(), 1u);
  // The manifest is handed over in memory and no manifest.json is written here, so the path in the
  // message is formed from the sounds folder. It tells the reader where the wrong name would be
  // corrected.
  EXPECT_NE(errors[0].find((sounds.path() / "manifest.json").string() + ", music 'tune': no sound 'tune'"),
            std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace taxi_test
