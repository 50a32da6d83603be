// The headless back end behind the seam (platform/backend.h): a scene run
// through the engine's frame loop presents each frame's list to it and plays
// its sounds through it. A tap on a button is heard on a channel of its own,
// the scene's music on channel 0 goes under a voice line and back, and the
// volumes follow the sound switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_levels.h"
#include "platform/headless_backend.h"
#include "platform/object/log.h"
#include "platform/system/system_service.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

constexpr const char* kScene = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "hello", "name": "Hello", "components": [{"type": "AudioSource", "clip": "hello"}]},
  {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "tap", "name": "Tap", "components": [{"type": "UiRect", "size": [200, 200]},
      {"type": "UiButton", "click_sound": "click"}]}]}
]})";

std::vector<std::string> clips(const engine::HeadlessBackend& b) {
  std::vector<std::string> out;
  for (const auto& p : b.played()) out.push_back(p.clip + "@" + std::to_string(p.channel));
  return out;
}

TEST(HeadlessBackend, AFrameRunThroughTheSeamIsPresentedAndItsSoundsPlayed) {
  TestWorld w;
  w.load(kScene, "Menu");
  engine::SoundManifest manifest;
  manifest.kinds = {{"hello", engine::ClipKind::voice}, {"tune", engine::ClipKind::music}};
  manifest.music_of_scene = {{"Menu", "tune"}};
  engine::audio(w.engine()).use_manifest(manifest);
  engine::HeadlessBackend backend;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) EXPECT_TRUE(engine::run_frame(w.engine(), backend));
  };

  frames(2);
  EXPECT_EQ(backend.presented().frames, 2u);
  EXPECT_EQ(backend.presented().scene, "Menu");
  EXPECT_GE(backend.presented().hit_entries, 1u) << "the button takes a press in the list presented";
  EXPECT_EQ(clips(backend), std::vector<std::string>{"tune@0"}) << "the scene's music starts with it";
  EXPECT_FLOAT_EQ(backend.channel_volume(0), engine::kMusicLevel);

  push_pointer_on(w.engine(), Kind::Down, "Tap");
  push_pointer_on(w.engine(), Kind::Up, "Tap");
  frames(1);
  EXPECT_EQ(clips(backend), (std::vector<std::string>{"tune@0", "click@1"})) << "the tap is heard in its frame";
  EXPECT_FLOAT_EQ(backend.played().back().volume, 1.0f);

  // A voice line: the music goes under it and comes back after it.
  w.component<engine::AudioSource>("hello").play();
  frames(10);
  EXPECT_EQ(clips(backend).back(), "hello@2") << "the click's channel is still its own";
  EXPECT_FLOAT_EQ(backend.channel_volume(0), engine::kMusicLevel * engine::kMusicUnderVoice);
  w.component<engine::AudioSource>("hello").stop();
  frames(40);
  EXPECT_FLOAT_EQ(backend.channel_volume(0), engine::kMusicLevel);

  // The sound switch off: a tap still plays, silent.
  engine::audio(w.engine()).set_master_volume(0.0f);
  push_pointer_on(w.engine(), Kind::Down, "Tap");
  push_pointer_on(w.engine(), Kind::Up, "Tap");
  frames(1);
  EXPECT_EQ(backend.played().back().clip, "click");
  EXPECT_FLOAT_EQ(backend.played().back().volume, 0.0f);
  EXPECT_FLOAT_EQ(backend.channel_volume(0), 0.0f);
  EXPECT_EQ(backend.presented().frames, 54u);
  EXPECT_TRUE(w.errors().empty());
}

TEST(HeadlessBackend, ItsSystemServiceOpensOnlyWhatTheEngineAccepts) {
  engine::Log log;
  engine::HeadlessBackend backend;
  auto service = backend.system_service(log);
  service->open_url("https://example.com/privacy");
  service->open_url("javascript:alert(1)");
  EXPECT_EQ(backend.opened(), std::vector<std::string>{"https://example.com/privacy"});
  EXPECT_EQ(log.error_count(), 1u);
}

}  // namespace
}  // namespace taxi_test
