// The idle prompt: twenty seconds without a touch bring the hand, once, to
// the first target the child can use (never a grown-ups' control), for a
// few seconds; then quiet until a touch starts a new wait. With the hand the
// scene's spoken hint, once, never over another voice. On the shipped road,
// every shipped scene's hint, and on a small scene of targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/idle_prompt.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_manifest.h"
#include "platform/input/pointer_system.h"
#include "platform/platform_services.h"
#include "scenes/selection_scene.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// The frames until the named object shows, at most `limit` seconds; -1 if it never does.
int frames_until_shown(MenusRun& run, const std::string& name, double limit) {
  for (int n = 0; n * engine::Engine::kHeadlessFrame <= limit; ++n) {
    if (run.shows(name)) return n;
    run.frames(1);
  }
  return -1;
}

TEST(IdlePrompt, OnTheRoadOnePromptOnTheDriveButtonAfterTwentyQuietSeconds) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  SelectionScene::carvalue = 0;
  run.start("RacingScene");
  ASSERT_TRUE(run.run_until([&] { return run.shows("RightButton"); }, 3.0));
  run.tap("RightButton");  // a short drive; the drive hand goes with the press

  for (int spell = 0; spell < 2; ++spell) {
    SCOPED_TRACE("quiet spell " + std::to_string(spell));
    run.engine().log().clear();
    const int waited = frames_until_shown(run, "IdleHand", 25.0);
    ASSERT_GE(waited, 0) << "no prompt";
    EXPECT_NEAR(waited * engine::Engine::kHeadlessFrame, 20.0, 2.0 / 60);
    auto hints = [&] {
      const auto& lines = run.engine().log().lines();
      return std::count(lines.begin(), lines.end(), "[audio] play: hint_road");
    };
    EXPECT_EQ(hints(), 1) << "the spoken hint comes with the hand";
    // The hand's fingertip (from ui/hand.svg's centre) is on the drive button.
    const engine::Vec3 at = run.named("IdleHand").world_position();
    const engine::Vec2 tip{at.x - 0.11f, at.y + 0.88f};
    EXPECT_EQ(engine::pointer(run.engine()).hit_test(run.engine(), tip), &run.named("RightButton"));
    run.seconds(3.1);
    EXPECT_FALSE(run.shows("IdleHand")) << "the prompt goes after a few seconds";
    EXPECT_EQ(frames_until_shown(run, "IdleHand", 60.0), -1) << "one prompt, then quiet";
    EXPECT_EQ(hints(), 1) << "one hint a quiet spell";
    run.tap("RightButton");  // a touch starts a new wait
  }
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// Targets in order: a grown-ups' control, a disabled button, a hidden one,
// then the child's button; the hand goes to the child's. `live_last` false
// leaves no target the child could use.
std::string targets_scene(bool live_last) {
  return std::string(R"({"objects": [
  {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]},
  {"id": "panel", "name": "GatePanel", "active": false, "components": [{"type": "AdultCheck", "question": "question"}],
   "children": [{"id": "question", "components": [{"type": "UiText"}]}]},
  {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "parents", "name": "ParentButton", "position": [-600, 0], "components": [{"type": "UiRect"}, {"type": "UiButton"},
      {"type": "AdultGate", "check": "panel", "on_solved": [{"component": "AdultGate", "action": "ask_fun"}]}]},
    {"id": "off", "name": "OffButton", "position": [-200, 0], "components": [{"type": "UiRect"}, {"type": "UiButton", "enabled": false}]},
    {"id": "hidden", "name": "HiddenButton", "active": false, "position": [200, 0], "components": [{"type": "UiRect"}, {"type": "UiButton"}]},
    {"id": "child", "name": "ChildButton", "position": [600, 0], "components": [{"type": "UiRect"}, {"type": "UiButton", "enabled": )") +
         (live_last ? "true" : "false") + R"(}]}]},
  {"id": "hand", "name": "Hand", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "ui/hand"}]},
  {"id": "own", "name": "OwnHand", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "ui/hand"}]},
  {"id": "talk", "components": [{"type": "AudioSource", "clip": "talk"}]},
  {"id": "idle", "components": [{"type": "IdlePrompt", "wait": 2, "show": 1, "hand": "hand", "offset": [0.5, -1],
    "listoftargets": ["parents", "off", "hidden", "child"], "listofhands": ["own"], "hint": "idle"},
    {"type": "AudioSource", "clip": "hint"}]}]})";
}

TEST(IdlePrompt, GoesToTheFirstTargetTheChildCanUseOrNowhere) {
  for (const bool live : {true, false}) {
    SCOPED_TRACE(live ? "the child's button is live" : "nothing the child can use");
    TestWorld w;
    w.link_shipped_sprites();
    w.load(targets_scene(live));
    w.seconds(2.1);
    EXPECT_EQ(w.object("hand").is_active_self(), live);
    if (live) {
      const engine::Vec3 child = w.object("child").world_position();
      const engine::Vec3 hand = w.object("hand").world_position();
      EXPECT_NEAR(hand.x, child.x + 0.5f, 1e-4f);
      EXPECT_NEAR(hand.y, child.y - 1.0f, 1e-4f);
    }
    w.seconds(1.0);
    EXPECT_FALSE(w.object("hand").is_active_self());
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }
}

// The scene's own hand and the idle hand are never seen together: a shown
// own hand keeps the prompt away for the spell, and one that appears sends
// the idle hand off.
TEST(IdlePrompt, NeverShowsBesideTheScenesOwnHand) {
  TestWorld w;
  w.link_shipped_sprites();
  w.load(targets_scene(true));
  w.object("own").set_active(true);
  w.seconds(2.1);
  EXPECT_FALSE(w.object("hand").is_active_self()) << "the own hand shows: no second hand";
  w.object("own").set_active(false);
  w.seconds(2.1);
  EXPECT_FALSE(w.object("hand").is_active_self()) << "one prompt a quiet spell, given up or not";

  pointer_frame(w.engine(), engine::PointerEvent::Kind::Down, {0, -4});  // a touch starts a new wait
  pointer_frame(w.engine(), engine::PointerEvent::Kind::Up, {0, -4});
  w.seconds(2.1);
  ASSERT_TRUE(w.object("hand").is_active_self());
  w.object("own").set_active(true);
  w.frames(1);
  EXPECT_FALSE(w.object("hand").is_active_self()) << "the own hand came back: the idle hand goes";
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

// The hint and another spoken line, each 1 s (no files: the model's length).
// The hand shows from 2 s to 3 s. A line that ends while the hand shows has
// the hint wait for it; one that outlasts the hand leaves the hint out; the
// scene's own hand prompting brings the hint too; a touch cuts the hint
// short; and the next quiet spell says it again.
TEST(IdlePrompt, TheSpokenHintComesWithTheHandAndNeverOverAnotherVoice) {
  struct Case {
    const char* what;
    double talk_at;    // when the other line starts, or < 0 for none
    bool talk_on;      // it loops: it speaks past the hand
    bool own_hand;     // the scene's own hand shows: it is the one that prompts
    double hint_from;  // when the hint is heard, or < 0 for never
  };
  const Case cases[] = {
      {"quiet: the hint with the hand", -1.0, false, false, 2.0},
      {"another voice till 2.5 s: the hint waits for it", 1.5, false, false, 2.5},
      {"another voice past the hand: no hint", 1.5, true, false, -1.0},
      {"the scene's own hand shows: the hint goes with it", -1.0, false, true, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    w.link_shipped_sprites();
    engine::SoundManifest voices;
    voices.kinds = {{"hint", engine::ClipKind::voice}, {"talk", engine::ClipKind::voice}};
    engine::audio(w.engine()).use_manifest(voices);
    w.load(targets_scene(true));
    auto& hint = w.component<engine::AudioSource>("idle");
    w.component<engine::AudioSource>("talk").loop = c.talk_on;
    w.object("own").set_active(c.own_hand);
    double heard_at = -1.0, t = 0.0;
    for (; t < 4.0; t += engine::Engine::kHeadlessFrame) {
      if (c.talk_at >= 0.0 && std::abs(t - c.talk_at) < 1e-6) w.component<engine::AudioSource>("talk").play();
      w.frames(1);
      if (heard_at < 0.0 && hint.is_heard()) heard_at = w.engine().clock().time();
      const auto* speaker = engine::audio(w.engine()).speaker();
      if (hint.is_playing()) {
        EXPECT_EQ(speaker, &hint) << "the hint is heard whenever it plays";
      }
      if (c.own_hand) {
        EXPECT_FALSE(w.object("hand").is_active_self()) << "one hand at a time";
      }
    }
    if (c.hint_from < 0.0) {
      EXPECT_LT(heard_at, 0.0) << "the hint spoke at " << heard_at;
    } else {
      EXPECT_NEAR(heard_at, c.hint_from, 1.5 / 60);
    }
    EXPECT_TRUE(w.errors().empty()) << w.errors().front();
  }

  TestWorld w;
  w.link_shipped_sprites();
  engine::SoundManifest voices;
  voices.kinds = {{"hint", engine::ClipKind::voice}};
  engine::audio(w.engine()).use_manifest(voices);
  w.load(targets_scene(true));
  auto& hint = w.component<engine::AudioSource>("idle");
  w.seconds(2.1);
  ASSERT_TRUE(hint.is_heard());
  pointer_frame(w.engine(), engine::PointerEvent::Kind::Down, {0, -4});
  EXPECT_FALSE(hint.is_playing()) << "a touch cuts the hint short";
  pointer_frame(w.engine(), engine::PointerEvent::Kind::Up, {0, -4});
  const auto plays = hint.play_count();
  w.seconds(1.9);
  EXPECT_EQ(hint.play_count(), plays) << "not before the next quiet spell is over";
  w.seconds(0.2);
  EXPECT_EQ(hint.play_count(), plays + 1) << "the next quiet spell says it again";
}

// Left alone from its start, each scene where the child has something to do
// says its hint once the quiet spell is over, with whichever hand prompts
// (often the scene's own, pulsing since the start), and it is heard.
TEST(IdlePrompt, LeftAloneEverySceneSaysItsHintAfterTwentySeconds) {
  const std::map<std::string, std::string> hints = {
      {"Splash", "hint_splash"},       {"MainMenu", "hint_main_menu"}, {"Garage", "hint_garage"},
      {"CarSelection", "hint_car_selection"}, {"GameSelection", "hint_map"}, {"RacingScene", "hint_road"},
      {"Scene1", "hint_fuel"},         {"Reward", "hint_reward"},      {"Scene3", "hint_wash"},
      {"Scene2", "hint_repair"},       {"Customer", "hint_goodbye"},
  };
  for (const auto& [scene, clip] : hints) {
    SCOPED_TRACE(scene);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    SelectionScene::carvalue = 0;
    run.start(scene);
    const std::string line = "[audio] play: " + clip;
    auto said = [&] {
      const auto& lines = run.engine().log().lines();
      return std::count(lines.begin(), lines.end(), line);
    };
    run.seconds(19.9);
    EXPECT_EQ(said(), 0) << "not before the quiet spell is over";
    run.seconds(3.2);
    EXPECT_EQ(said(), 1);
    run.seconds(30.0);
    EXPECT_EQ(said(), 1) << "once a quiet spell";
  }
}

// Every shipped scene with an idle prompt has a spoken hint of its own: a
// voice line of the sound manifest that no other scene says.
TEST(IdlePrompt, EveryShippedSceneHasASpokenHintOfItsOwn) {
  const std::filesystem::path assets = std::filesystem::path(TAXI_SOURCE_DIR) / "assets";
  std::vector<std::string> problems;
  const auto manifest = engine::SoundManifest::read(assets / "sounds" / "manifest.json", problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  std::map<std::string, std::string> scene_of_hint;
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const auto scene = nlohmann::json::parse(in);
    if (!scene.is_object() || !scene.contains("objects")) continue;
    std::map<std::string, const nlohmann::json*> by_id;
    std::vector<const nlohmann::json*> todo;
    for (const auto& o : scene["objects"]) todo.push_back(&o);
    while (!todo.empty()) {
      const nlohmann::json* o = todo.back();
      todo.pop_back();
      by_id[o->value("id", "")] = o;
      if (o->contains("children")) {
        for (const auto& child : o->at("children")) todo.push_back(&child);
      }
    }
    for (const auto& [id, o] : by_id) {
      for (const auto& c : o->value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "IdlePrompt") continue;
        ++scenes;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(c.contains("hint") && by_id.count(c["hint"].get<std::string>())) << "no spoken hint";
        std::string clip;
        for (const auto& h : by_id.at(c["hint"].get<std::string>())->value("components", nlohmann::json::array())) {
          if (h.value("type", "") == "AudioSource") clip = h.value("clip", "");
        }
        EXPECT_EQ(manifest.kind_of(clip), engine::ClipKind::voice) << "'" << clip << "' is not a spoken line";
        EXPECT_FALSE(engine::AudioSystem::clip_path(assets, clip).empty());
        EXPECT_TRUE(std::filesystem::exists(engine::AudioSystem::clip_path(assets, clip))) << clip;
        auto [it, added] = scene_of_hint.emplace(clip, name);
        EXPECT_TRUE(added) << clip << " is also " << it->second << "'s hint";
      }
    }
  }
  EXPECT_GE(scenes, 12);
}

}  // namespace
}  // namespace taxi_test
