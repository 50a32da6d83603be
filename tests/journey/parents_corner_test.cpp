// The parents' corner on the shipped menus, through the pointer: it opens only
// behind the grown-ups' check, from the garage's corner and the main menu's
// bar; it closes (its close key, the back key) back to the scene as the child
// left it; its volumes move in steps, play their sample and apply at once
// under the master volume; and everything set there survives a restart.

#include <gtest/gtest.h>

#include "platform/input/pointer_system.h"

#include <algorithm>

#include "flow/parents_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_image.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"
#include "tests/support/touch_targets.h"

namespace taxi_test {
namespace {

using engine::ClipKind;

// Opens the corner the way a grown-up does, from a menu scene just started.
void open_corner(MenusRun& run, const std::string& scene) {
  run.start(scene);
  run.seconds(0.5);  // the scene opens out of its curtain before a grown-up can pass the check
  if (scene == "MainMenu") {
    run.tap("SettingsButton");
    run.seconds(0.6);  // the bar slides out
  }
  run.tap("CornerButton");
  ASSERT_TRUE(run.shows("GatePanel"));
  ASSERT_FALSE(run.shows("CornerPanel")) << "one tap opens only the check";
  run.solve_check();
  ASSERT_FALSE(run.shows("GatePanel"));
  ASSERT_TRUE(run.shows("CornerPanel"));
}

// How many of a volume's lamps are lit (yellow, opaque).
int lit(MenusRun& run, const std::string& row) {
  int n = 0;
  for (int i = 0; i < parents::kVolumeSteps; ++i) {
    const auto* lamp = run.named("Corner" + row + "Step" + std::to_string(i)).get<engine::UiImage>();
    n += lamp->color.a > 0.9f ? 1 : 0;
  }
  return n;
}

TEST(ParentsCorner, OpensBehindTheCheckAndClosesBackToTheSceneAsTheChildLeftIt) {
  struct Case {
    const char* scene;
    const char* child_button;  // what the child plays on with
    bool by_back_key;
  };
  const Case cases[] = {{"Garage", "NextButton", false}, {"Garage", "NextButton", true},
                        {"MainMenu", "PlayButton", false}, {"MainMenu", "PlayButton", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.by_back_key ? ", the back key" : ", the close key"));
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    open_corner(run, c.scene);
    // Nothing behind the open corner takes a press.
    run.tap(c.child_button);
    run.seconds(2.5);
    EXPECT_EQ(run.scene(), c.scene);
    EXPECT_TRUE(run.shows("CornerPanel"));
    if (c.by_back_key) {
      run.back_key();
    } else {
      run.tap("CornerClose");
    }
    EXPECT_FALSE(run.shows("CornerPanel"));
    run.frames(2);
    EXPECT_EQ(run.scene(), c.scene) << "no scene was loaded";
    EXPECT_FALSE(run.shows("ExitPanel")) << "the back key closed the corner and nothing else";
    EXPECT_TRUE(run.opened().empty());
    run.tap(c.child_button);
    EXPECT_NE(run.seconds_until_scene(c.scene == std::string("Garage") ? "CarSelection" : "Garage", 5.0), 5.0)
        << "the child plays on where they were";
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
}

// Every control of the open corner is a grown-ups' one, at least 96 px, clear
// of the bottom edge and of everything else; what lies behind it is out of reach.
TEST(ParentsCorner, ItsControlsAreBigClearAndAloneOverTheScene) {
  for (const char* scene : {"Garage", "MainMenu"}) {
    SCOPED_TRACE(scene);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    open_corner(run, scene);
    run.frames(2);
    const engine::SceneObject& panel = run.named("CornerPanel");
    CoverCheck check;
    std::size_t in_corner = 0;
    for (const TouchTarget& t : touch_targets(run.engine())) {
      bool inside = false;
      for (const engine::SceneObject* p = t.object; p && !inside; p = p->parent()) inside = p == &panel;
      const Covers over = check.covers(run.engine(), t, 8.0f);
      if (!inside) {
        EXPECT_TRUE(over.hidden()) << t.object->name() << " behind the corner can be reached";
        continue;
      }
      if (t.object == &panel) continue;
      ++in_corner;
      EXPECT_FALSE(t.parent_reason.empty()) << t.object->name() << " is not listed as a grown-ups' control";
      EXPECT_GE(std::min(t.rect.width, t.rect.height), 96.0f) << t.object->name();
      EXPECT_GE(t.rect.bottom, 100.0f) << t.object->name();
      for (const Cover& c : over.items) {
        if (c.item == &panel) continue;  // the backdrop it sits on
        EXPECT_LT(std::max({c.drawn, c.taken, c.under}), 0.02f) << t.object->name() << " and " << c.item->name();
      }
    }
    EXPECT_EQ(in_corner, 11u) << "close, calm, taps, and two steps for each volume and for the timer";
  }
}

TEST(ParentsCorner, VolumesMoveInStepsPlayTheirSampleAndSitUnderTheSoundSwitch) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  open_corner(run, "MainMenu");
  auto& audio = engine::audio(run.engine());
  EXPECT_EQ(lit(run, "Music"), 4);
  EXPECT_EQ(lit(run, "Effects"), 4);
  EXPECT_EQ(lit(run, "Voice"), 4);

  run.tap("CornerEffectsSofter");
  EXPECT_TRUE(run.named("CornerEffectsSample").get<engine::AudioSource>()->is_playing()) << "a sample as it moves";
  EXPECT_EQ(lit(run, "Effects"), 3);
  EXPECT_FLOAT_EQ(audio.channel_volume(ClipKind::effect), parents::volume_of_step(3));
  run.tap("CornerVoiceSofter");
  EXPECT_TRUE(run.named("CornerVoiceSample").get<engine::AudioSource>()->is_playing());
  for (int i = 0; i < 6; ++i) run.tap("CornerMusicSofter");  // past off stays off
  EXPECT_EQ(lit(run, "Music"), 0);
  EXPECT_FLOAT_EQ(audio.channel_volume(ClipKind::music), 0.0f);
  run.tap("CornerMusicLouder");
  run.tap("CornerEffectsLouder");
  run.tap("CornerEffectsLouder");  // past full stays full
  EXPECT_EQ(lit(run, "Music"), 1);
  EXPECT_EQ(lit(run, "Effects"), 4);
  EXPECT_FLOAT_EQ(audio.level(ClipKind::music), parents::volume_of_step(1));
  EXPECT_FLOAT_EQ(audio.level(ClipKind::voice), parents::volume_of_step(3));
  EXPECT_FLOAT_EQ(audio.master_volume(), 1.0f) << "only the sound button moves the master volume";

  // The child's sound switch still mutes all, and gives the channels back as set.
  run.tap("CornerClose");
  run.tap("SoundOnButton");
  for (const ClipKind k : {ClipKind::music, ClipKind::effect, ClipKind::voice}) EXPECT_EQ(audio.level(k), 0.0f);
  run.tap("SoundOffButton");
  EXPECT_FLOAT_EQ(audio.level(ClipKind::music), parents::volume_of_step(1));
  EXPECT_FLOAT_EQ(audio.level(ClipKind::effect), 1.0f);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

TEST(ParentsCorner, WhatIsSetThereSurvivesARestartAndAStoreWithoutItReadsTheDefaults) {
  TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    MenusRun fresh(file);
    fresh.start("Splash");
    auto& audio = engine::audio(fresh.engine());
    for (const ClipKind k : {ClipKind::music, ClipKind::effect, ClipKind::voice}) EXPECT_EQ(audio.channel_volume(k), 1.0f);
    EXPECT_FALSE(engine::tweens(fresh.engine()).is_calm());
    EXPECT_FALSE(fresh.settings().has_key("musicvolume"));
  }
  {
    MenusRun first(file);
    open_corner(first, "Garage");
    first.tap("CornerMusicSofter");
    first.tap("CornerMusicSofter");
    for (int i = 0; i < 4; ++i) first.tap("CornerVoiceSofter");
    first.tap("CornerCalm");
    EXPECT_EQ(first.named("CornerTaps").get<engine::UiButton>()->sprite, "ui/corner_switch_off") << "off by default";
    first.tap("CornerTaps");
    EXPECT_EQ(first.named("CornerTaps").get<engine::UiButton>()->sprite, "ui/corner_switch_on");
    first.frames(1);
    EXPECT_TRUE(engine::pointer(first.engine()).tap_holds()) << "the next frame plays by taps";
    EXPECT_TRUE(engine::tweens(first.engine()).is_calm()) << "at once";
    EXPECT_GT(first.named("CornerCalmLamp").get<engine::UiImage>()->color.a, 0.9f);
    EXPECT_EQ(first.named("CornerCalm").get<engine::UiButton>()->sprite, "ui/corner_switch_on");
  }
  MenusRun second(file);
  second.start("Splash");
  EXPECT_EQ(second.settings().get_int("musicvolume"), 2);
  EXPECT_EQ(second.settings().get_int("voicevolume"), 0);
  EXPECT_EQ(second.settings().get_int("calmmotion"), 1);
  EXPECT_EQ(second.settings().get_int("tapsonly"), 1);
  EXPECT_FALSE(second.settings().has_key("effectsvolume")) << "an untouched volume keeps its default";
  auto& audio = engine::audio(second.engine());
  EXPECT_FLOAT_EQ(audio.channel_volume(ClipKind::music), parents::volume_of_step(2));
  EXPECT_FLOAT_EQ(audio.channel_volume(ClipKind::voice), 0.0f);
  EXPECT_FLOAT_EQ(audio.channel_volume(ClipKind::effect), 1.0f);
  EXPECT_TRUE(engine::tweens(second.engine()).is_calm());
  EXPECT_FLOAT_EQ(audio.master_volume(), 1.0f) << "each run starts with the sound on";
  open_corner(second, "MainMenu");
  EXPECT_EQ(lit(second, "Music"), 2);
  EXPECT_EQ(lit(second, "Voice"), 0);
  EXPECT_EQ(lit(second, "Effects"), 4);
  EXPECT_EQ(second.named("CornerCalm").get<engine::UiButton>()->sprite, "ui/corner_switch_on") << "as stored";
  second.tap("CornerCalm");
  EXPECT_FALSE(engine::tweens(second.engine()).is_calm());
  EXPECT_EQ(second.named("CornerCalm").get<engine::UiButton>()->sprite, "ui/corner_switch_off");
  EXPECT_EQ(second.settings().get_int("calmmotion"), 0);
  EXPECT_EQ(second.named("CornerTaps").get<engine::UiButton>()->sprite, "ui/corner_switch_on") << "as stored";
  second.tap("CornerTaps");
  EXPECT_EQ(second.settings().get_int("tapsonly"), 0);
  second.frames(1);
  EXPECT_FALSE(engine::pointer(second.engine()).tap_holds());
  EXPECT_TRUE(second.errors().empty()) << second.errors().front();
}

}  // namespace
}  // namespace taxi_test
