// The idle prompt: twenty seconds without a touch bring the hand, once, to
// the first target the child can use (never a grown-ups' control), for a
// few seconds; then quiet until a touch starts a new wait. On the shipped
// road and on a small scene of targets.

#include <gtest/gtest.h>

#include <string>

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
    const int waited = frames_until_shown(run, "IdleHand", 25.0);
    ASSERT_GE(waited, 0) << "no prompt";
    EXPECT_NEAR(waited * engine::Engine::kHeadlessFrame, 20.0, 2.0 / 60);
    // The hand's fingertip (from ui/hand.svg's centre) is on the drive button.
    const engine::Vec3 at = run.named("IdleHand").world_position();
    const engine::Vec2 tip{at.x - 0.11f, at.y + 0.88f};
    EXPECT_EQ(engine::pointer(run.engine()).hit_test(run.engine(), tip), &run.named("RightButton"));
    run.seconds(3.1);
    EXPECT_FALSE(run.shows("IdleHand")) << "the prompt goes after a few seconds";
    EXPECT_EQ(frames_until_shown(run, "IdleHand", 60.0), -1) << "one prompt, then quiet";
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
  {"id": "idle", "components": [{"type": "IdlePrompt", "wait": 2, "show": 1, "hand": "hand", "offset": [0.5, -1],
    "listoftargets": ["parents", "off", "hidden", "child"], "listofhands": ["own"]}]}]})";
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

}  // namespace
}  // namespace taxi_test
