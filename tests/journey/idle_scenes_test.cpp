// A quiet spell in every scene where the child has something to do: after
// twenty seconds without a touch one hand shows (the scene's own guiding hand
// or the idle prompt's), every shown hand's fingertip on a live target the child may use,
// never on a grown-ups' control; and never two hands at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "flow/adult_gate.h"
#include "platform/input/pointer_system.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/guiding_hand.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

std::vector<const engine::SceneObject*> shown_hands(engine::Engine& e) {
  std::vector<const engine::SceneObject*> out;
  for (const auto& o : e.objects()) {
    if (!o->is_active_in_hierarchy()) continue;
    const auto* s = o->get<engine::SpriteRenderer>();
    if (s && s->is_live() && s->sprite.rfind("ui/hand", 0) == 0 && s->color.a > 0.0f) out.push_back(o.get());
  }
  return out;
}

// What a child can use: a live target that is no grown-ups' control.
bool child_target(const engine::SceneObject* o) { return o && !o->get<AdultGate>() && live_target(o); }

struct Case {
  const char* scene;
  std::function<void(MenusRun&)> first_touch;  // what the child did before the quiet spell
  bool touches = true;                         // false: it only waits, so the quiet began with the scene
};

bool arrived(engine::Engine& e, const std::string& stop) {
  for (const auto& o : e.objects()) {
    if (o->name() != stop) continue;
    if (const auto* s = o->get<CarTriggerScene>()) return s->has_arrived();
  }
  return false;
}

const std::vector<Case>& cases() {
  static const auto nothing = [](MenusRun&) {};
  static const std::vector<Case> all = {
      {"Splash", [](MenusRun& r) { r.seconds(6.0); }, false},
      {"Loading", nothing, false},
      {"MainMenu", nothing, false},
      {"Garage", nothing, false},
      {"CarSelection", [](MenusRun& r) { r.tap("RightButton"); }},
      {"GameSelection", nothing, false},
      {"RacingScene", [](MenusRun& r) {
         r.run_until([&] { return r.shows("RightButton"); }, 3.0);
         r.tap("RightButton");
       }},
      // Held to the last stop (pressed again after each stop), then let go: the next hand shows.
      {"RacingScene", [](MenusRun& r) {
         r.run_until([&] { return r.shows("RightButton"); }, 3.0);
         const engine::Vec2 button = r.where("RightButton");
         r.pointer(engine::PointerEvent::Kind::Down, button);
         for (const char* stop : {"Stop1", "Stop2", "Stop3"}) {
           r.run_until([&] { return arrived(r.engine(), stop); }, 10.0);
           r.seconds(1.2);
           r.pointer(engine::PointerEvent::Kind::Up, button);
           if (std::string(stop) != "Stop3") r.pointer(engine::PointerEvent::Kind::Down, button);
         }
       }},
      {"Scene1", [](MenusRun& r) { r.tap("PumpButton"); }},
      {"Reward", nothing, false},
      {"Scene3", [](MenusRun& r) { r.seconds(1.0); r.tap("Hose"); }},
      {"Scene2", nothing, false},
      {"Customer", [](MenusRun& r) { r.seconds(5.0); }, false},
  };
  return all;
}

// Runs 30 s without a touch after the case's first touch; `each_frame` sees
// every frame, with the seconds since the last touch (or the scene's start).
void quiet_spell(const Case& c, const std::function<void(MenusRun&, double)>& each_frame) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.settings().set_int("panelobj", 1);  // grown-ups agreed on an earlier run
  SelectionScene::carvalue = 3;
  run.start(c.scene);
  const double start = run.engine().clock().time();
  c.first_touch(run);
  // A tap's press came one frame before its release.
  const double quiet_from = c.touches ? run.engine().clock().time() - engine::Engine::kHeadlessFrame : start;
  for (int n = 0; n * engine::Engine::kHeadlessFrame < 30.0; ++n) {
    ASSERT_EQ(run.scene(), c.scene) << "the scene moved on by itself";
    each_frame(run, run.engine().clock().time() - quiet_from);
    run.frames(1);
  }
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

void expect_on_a_child_target(MenusRun& run, const engine::SceneObject& hand, const std::string& scene) {
  const engine::Vec2 tip = fingertip(hand);
  const engine::SceneObject* under = engine::pointer(run.engine()).hit_test(run.engine(), tip);
  EXPECT_TRUE(child_target(under)) << scene << ": " << hand.name() << " points at "
                                   << (under ? "'" + under->name() + "'" : "nothing");
}

TEST(IdleScenes, AfterTwentyQuietSecondsAHandPointsAtWhatTheChildCanDoAndTheIdleHandIsNeverASecond) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.scene);
    int idle_beside = 0;
    bool looked = false;
    quiet_spell(c, [&](MenusRun& run, double t) {
      const auto hands = shown_hands(run.engine());
      const bool idle = std::any_of(hands.begin(), hands.end(), [](auto* h) { return h->name() == "IdleHand"; });
      if (idle && hands.size() > 1) ++idle_beside;
      if (looked || t < 20.5) return;
      looked = true;
      // Every hand on show then points at what the child can do.
      EXPECT_FALSE(hands.empty()) << c.scene << ": after 20 quiet seconds no hand shows the way";
      for (const engine::SceneObject* h : hands) expect_on_a_child_target(run, *h, c.scene);
    });
    EXPECT_EQ(idle_beside, 0) << c.scene << ": the idle hand showed beside another hand";
  }
}

// With the scene's own hands gone (the child has been shown and has moved on),
// the idle prompt is the one: it comes once at 20 s, on a child's target, and goes.
TEST(IdleScenes, WithoutTheScenesOwnHandsTheIdlePromptComesOnceOnATargetAndGoes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.scene);
    double came = -1.0, went = -1.0;
    int comings = 0;
    bool was_up = false;
    quiet_spell(c, [&](MenusRun& run, double t) {
      for (const engine::SceneObject* h : shown_hands(run.engine())) {
        if (h->name() != "IdleHand") run.engine().find_active(h->name())->set_active(false);
      }
      const bool up = run.shows("IdleHand");
      if (up && !was_up) {
        ++comings;
        came = t;
        expect_on_a_child_target(run, run.named("IdleHand"), c.scene);
      }
      if (!up && was_up) went = t;
      was_up = up;
    });
    EXPECT_EQ(comings, 1) << c.scene;
    EXPECT_NEAR(came, 20.0, 1.5 * engine::Engine::kHeadlessFrame) << c.scene;
    EXPECT_NEAR(went - came, 3.0, 0.1) << c.scene << ": the prompt stays a few seconds";
  }
}

}  // namespace
}  // namespace taxi_test
