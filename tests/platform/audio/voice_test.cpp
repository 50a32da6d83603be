// Spoken lines share one voice: a voice clip started while another source's
// voice is heard plays in the model like any clip (same plays, same end) but
// is not heard, and is never queued for later. Effects overlap freely. The
// clip kinds come from the sound manifest, whose problems name file and field.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_manifest.h"
#include "platform/object/engine.h"
#include "tests/support/test_world.h"
#include "tests/support/wav_file.h"

namespace taxi_test {
namespace {

// Two clips of kind voice can compete for the one voice, and the effect gives the overlap checks
// something that needs no voice. Tests that load kScene without this manifest see the same clips
// treated differently.
constexpr const char* kManifest = R"({"clips": {
  "hello": {"kind": "voice"}, "bye": {"kind": "voice"}, "ding": {"kind": "effect"}}})";

// The ids double as the keys the tests look sources up by. ding and ding2 share one clip, so a
// single effect can sound from two sources at once.
constexpr const char* kScene = R"({"objects": [
  {"id": "hello", "name": "Hello", "components": [{"type": "AudioSource", "clip": "hello"}]},
  {"id": "bye", "name": "Bye", "components": [{"type": "AudioSource", "clip": "bye"}]},
  {"id": "ding", "name": "Ding", "components": [{"type": "AudioSource", "clip": "ding"}]},
  {"id": "ding2", "name": "Ding2", "components": [{"type": "AudioSource", "clip": "ding"}]}
]})";

// A world with its sounds folder filled and kScene loaded. Each case builds its own, so the
// speaker, the play counts and the dropped count start fresh.
class Voices {
 public:
  Voices() {
    const auto dir = w.project().assets_dir / "sounds";
    // The lengths matter: hello lasts half as long as bye, so there is a stretch where hello has
    // ended while a bye started with it still plays.
    write_wav(dir / "hello.wav", 0.5, {.rate = 8000});
    write_wav(dir / "bye.wav", 1.0, {.rate = 8000});
    write_wav(dir / "ding.wav", 0.5, {.rate = 8000});
    // The unnamed stream closes at the end of this statement, so the whole manifest is on disk
    // before the scene loads.
    std::ofstream(dir / "manifest.json") << kManifest;
    w.load(kScene);
  }
  engine::AudioSource& source(const char* id) { return w.component<engine::AudioSource>(id); }
  engine::AudioSystem& system() { return engine::audio(w.engine()); }
  TestWorld w;
};

TEST(Voice, AVoiceStartedWhileAnotherSpeaksPlaysUnheardAndIsNeverQueued) {
  Voices v;
  auto& hello = v.source("hello");
  auto& bye = v.source("bye");
  // The order decides the outcome: hello takes the free voice, and bye then finds it taken.
  hello.play();
  bye.play();
  EXPECT_TRUE(hello.is_heard());
  EXPECT_TRUE(bye.is_playing()) << "the model plays it as always";
  EXPECT_FALSE(bye.is_heard());
  // A dropped line still counts as a play; only dropped_voices() tells the two apart.
  EXPECT_EQ(bye.play_count(), 1u);
  EXPECT_EQ(v.system().dropped_voices(), 1u);
  v.w.frames(31);  // hello (0.5 s) has ended; bye (1 s) still plays in the model
  EXPECT_FALSE(hello.is_playing());
  ASSERT_TRUE(bye.is_playing());
  EXPECT_FALSE(bye.is_heard()) << "a dropped line does not come back when the voice is free";
  // The speaker is the source that is heard, so it is null here although bye is still playing.
  EXPECT_EQ(v.system().speaker(), nullptr);
  EXPECT_TRUE(v.w.errors().empty());
}

TEST(Voice, TheVoiceIsFreeOnceItsSpeakerEndsStopsHidesOrGoes) {
  struct Case {
    const char* how;
    std::function<void(Voices&)> silence;
  };
  // Stopping and hiding must free the voice at once, with no frame run before bye asks again; only
  // the destroyed object is given a frame first.
  const Case cases[] = {
      {"its clip ends", [](Voices& v) { v.w.frames(31); }},
      {"it is stopped", [](Voices& v) { v.source("hello").stop(); }},
      {"its object is hidden", [](Voices& v) { v.w.object("hello").set_active(false); }},
      {"its object is destroyed", [](Voices& v) { v.w.engine().destroy(v.w.object("hello")); v.w.frames(1); }},
  };
  for (const Case& c : cases) {
    Voices v;
    v.source("hello").play();
    // Few enough frames that hello is still speaking, so the refusal checked next shows the voice
    // was really taken before the case silences it.
    v.w.frames(5);
    v.source("bye").play();
    EXPECT_FALSE(v.source("bye").is_heard()) << c.how;
    c.silence(v);
    // Bye's dropped play does not gain the voice by itself; a new play() asks for it again, even
    // while the earlier one is still running in the model.
    v.source("bye").play();
    EXPECT_TRUE(v.source("bye").is_heard()) << "after " << c.how;
    EXPECT_EQ(v.system().speaker(), &v.source("bye")) << c.how;
  }
}

TEST(Voice, TheSpeakerPlayedAgainRestartsItsLineAndEffectsOverlapEverything) {
  Voices v;
  auto& hello = v.source("hello");
  hello.play();
  // 20 frames fall short of hello's 0.5 s and 40 go past it, so hello is heard at the end only if
  // the second play() started the clip over.
  v.w.frames(20);
  hello.play();
  EXPECT_TRUE(hello.is_heard());
  v.w.frames(20);  // past the first play's end, within the second's
  EXPECT_TRUE(hello.is_heard());
  v.source("ding").play();
  v.source("ding2").play();
  EXPECT_TRUE(v.source("ding").is_heard());
  EXPECT_TRUE(v.source("ding2").is_heard());
  EXPECT_TRUE(hello.is_heard());
  // Neither a speaker restarting its own line nor an overlapping effect counts as a dropped voice.
  EXPECT_EQ(v.system().dropped_voices(), 0u);
}

// A line that yields (a passenger's hello to a tap) stops when another voice starts, so the scene's
// own line is heard; it never cuts a voice that speaks, and two yielding lines keep the first.
TEST(Voice, AYieldingLineGivesWayToTheNextVoiceAndCutsNone) {
  {
    Voices v;
    v.source("hello").yields = true;
    v.source("hello").play();
    v.w.frames(5);
    v.source("bye").play();
    EXPECT_TRUE(v.source("bye").is_heard());
    // Giving way ends the play in the model too, unlike a dropped line, which plays on unheard. It
    // is not counted as dropped either.
    EXPECT_FALSE(v.source("hello").is_playing()) << "the hello stopped for it";
    EXPECT_EQ(v.system().speaker(), &v.source("bye"));
    EXPECT_EQ(v.system().dropped_voices(), 0u);
  }
  {
    Voices v;
    // Here the yielding line comes second: yields matters for the line that is speaking, and gives
    // no right over another.
    v.source("hello").yields = true;
    v.source("bye").play();
    v.source("hello").play();
    EXPECT_TRUE(v.source("bye").is_heard()) << "a yielding line never cuts one that speaks";
    EXPECT_FALSE(v.source("hello").is_heard());
  }
  {
    Voices v;
    v.source("hello").yields = true;
    v.source("bye").yields = true;
    v.source("hello").play();
    v.source("bye").play();
    EXPECT_TRUE(v.source("hello").is_heard()) << "between two yielding lines the first keeps the voice";
    EXPECT_FALSE(v.source("bye").is_heard());
  }
}

// No manifest is written here, and its absence is no error. As effects, hello and bye overlap,
// where the manifest's voice kind would have left bye unheard.
TEST(Voice, WithoutAManifestEveryClipIsAnEffect) {
  TestWorld w;
  w.load(kScene);
  w.component<engine::AudioSource>("hello").play();
  w.component<engine::AudioSource>("bye").play();
  EXPECT_TRUE(w.component<engine::AudioSource>("bye").is_heard());
  EXPECT_TRUE(w.errors().empty());
}

TEST(SoundManifest, ReadsKindsAndMusicAndNamesFileClipAndFieldOfEachProblem) {
  TempDir dir;
  const auto file = dir.path() / "manifest.json";
  std::ofstream(file) << R"({"clips": {"hi": {"kind": "voice"}, "tune": {"kind": "music"}, "pop": {"kind": "effect"}},
    "music": {"tune": ["Menu", "Map"]}})";
  std::vector<std::string> problems;
  const auto m = engine::SoundManifest::read(file, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(m.kind_of("hi"), engine::ClipKind::voice);
  EXPECT_EQ(m.kind_of("pop"), engine::ClipKind::effect);
  // A clip the manifest does not list falls back to effect and raises no problem.
  EXPECT_EQ(m.kind_of("unlisted"), engine::ClipKind::effect);
  EXPECT_EQ(m.music_for("Map"), "tune");
  EXPECT_EQ(m.music_for("Road"), "");

  struct Case {
    const char* text;
    const char* problem;
  };
  // Each text holds a single mistake and is matched by a part of its message. The last one is
  // broken JSON, so its message gives a line in the file instead of a clip.
  const Case cases[] = {
      {R"({"clips": {"hi": {"kind": "song"}}})", "clip 'hi', field 'kind' is \"song\"; it must be"},
      {R"({"clips": {"hi": {}}})", "clip 'hi', field 'kind' must be"},
      {R"({"sounds": {}})", "must be an object with an object 'clips'"},
      {R"({"clips": {"hi": {"kind": "voice"}}, "music": {"hi": ["Menu"]}})",
       "music 'hi': the clip must be listed in 'clips' with kind \"music\""},
      {R"({"clips": {"a": {"kind": "music"}, "b": {"kind": "music"}}, "music": {"a": ["Menu"], "b": ["Menu"]}})",
       "music 'b': scene 'Menu' already has music 'a'"},
      {R"({"clips": {"a": {"kind": "music"}}, "music": {"a": "Menu"}})", "music 'a': its value must be a list"},
      {R"({"clips": {)", "manifest.json:1:"},
  };
  for (const Case& c : cases) {
    // Opening the stream truncates the file, so every case can reuse the same path.
    std::ofstream(file) << c.text;
    std::vector<std::string> found;
    engine::SoundManifest::read(file, found);
    // Exactly one problem: a mistake must not set off further complaints. The assert also guards
    // the found[0] reads below.
    ASSERT_EQ(found.size(), 1u) << c.text;
    EXPECT_NE(found[0].find(file.string()), std::string::npos) << found[0];
    EXPECT_NE(found[0].find(c.problem), std::string::npos) << found[0];
  }
}

TEST(SoundManifest, AProblemInTheShippedFolderIsLoggedOnceAndTheClipPlaysAsAnEffect) {
  TestWorld w;
  // An ofstream creates no folders, so the folder has to be there before the manifest is written.
  std::filesystem::create_directories(w.project().assets_dir / "sounds");
  std::ofstream(w.project().assets_dir / "sounds" / "manifest.json")
      << R"({"clips": {"hello": {"kind": "speech"}, "bye": {"kind": "voice"}}})";
  w.load(kScene);
  w.component<engine::AudioSource>("hello").play();
  w.component<engine::AudioSource>("bye").play();
  // The second play of the badly listed clip shows that its problem is not logged again; three
  // plays leave one error.
  w.component<engine::AudioSource>("hello").play();
  EXPECT_TRUE(w.component<engine::AudioSource>("bye").is_heard());
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_NE(w.errors()[0].find("clip 'hello', field 'kind' is \"speech\""), std::string::npos) << w.errors()[0];
}

}  // namespace
}  // namespace taxi_test
