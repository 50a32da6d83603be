// Guiding hands point at something the child can do: over every frame of the
// autoplay's journey, in every scene, a shown hand's fingertip lies over a
// live button, a tool or a target a tool is brought to. A hand that just
// appeared gets a moment for what it points at to glide in.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/input/pointer_system.h"
#include "platform/platform_services.h"
#include "platform/view/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/fixtures/guiding_hand.h"
#include "tests/journey/menus_journey.h"

namespace taxi_test {
namespace {

constexpr int kCars = 9;
constexpr double kJourneyBound = 300.0;
constexpr int kSettleFrames = 30;  // a hand may show this long before its target is ready
// A hand on a tool the finger holds goes where the tool goes: it points at
// the held tool (whose collider may be swapped for the held one).
bool rides_on_the_held_tool(engine::Engine& e, const engine::SceneObject& hand) {
  engine::PointerSystem& pointer = engine::pointer(e);
  if (!pointer.is_down() || !pointer.pressed_object()) return false;
  for (const engine::SceneObject* p = hand.parent(); p; p = p->parent()) {
    if (p == pointer.pressed_object()) return true;
  }
  return false;
}

// Every hand shown too long over nothing, once per scene and hand, with what lay under its tip.
struct HandWatch {
  std::map<const engine::SceneObject*, int> shown_for;
  std::map<std::string, std::pair<double, int>> faults;  // first seen (scene seconds), frames
  int scene_frames = 0;

  void look(engine::Engine& e) {
    std::map<const engine::SceneObject*, int> now;
    for (const auto& o : e.objects()) {
      if (!o->is_active_in_hierarchy()) continue;
      const auto* s = o->get<engine::SpriteRenderer>();
      if (!s || !s->is_live() || s->sprite.rfind("ui/hand", 0) != 0 || s->color.a <= 0.0f) continue;
      const int frames = now[o.get()] = shown_for[o.get()] + 1;
      if (frames <= kSettleFrames) continue;
      if (rides_on_the_held_tool(e, *o)) continue;
      const engine::SceneObject* under = engine::pointer(e).hit_test(e, fingertip(*o));
      if (!live_target(under)) {
        const std::string f = e.scene_name() + ": " + o->name() + " points at " + (under ? "'" + under->name() + "'" : "nothing");
        auto [it, first] = faults.try_emplace(f, scene_frames * engine::Engine::kHeadlessFrame, 0);
        ++it->second.second;
      }
    }
    shown_for = std::move(now);
    ++scene_frames;
  }
};

TEST(GuidingHands, EveryShownHandPointsAtALiveTargetOverTheJourney) {
  for (int car = 0; car < kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    auto w = AutoplayWorld::journey(car, 1 + static_cast<std::uint64_t>(car));
    HandWatch hands;
    std::string scene;
    w->play(kJourneyBound, {}, [&] {
      if (w->engine().scene_name() != scene) {
        hands.shown_for.clear();
        hands.scene_frames = 0;
      }
      scene = w->engine().scene_name();
      hands.look(w->engine());
    });
    EXPECT_TRUE(w->player().summary(w->engine()).finished);
    for (const auto& [f, when] : hands.faults) {
      ADD_FAILURE() << f << ", from " << when.first << " s into the scene, for " << when.second << " frames";
    }
  }
}

// Once the grown-ups have agreed, every launch waits on the loading screen's
// next arrow: a hand shows it, and goes with the tap.
TEST(GuidingHands, TheNextArrowAfterConsentHasAHand) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.settings().set_int("panelobj", 1);
  run.start("Loading");
  run.seconds(3.0);
  ASSERT_TRUE(run.shows("NextButton"));
  ASSERT_TRUE(run.shows("NextHand"));
  engine::SceneObject& hand = run.named("NextHand");
  const engine::Vec2 tip = fingertip(hand);
  EXPECT_EQ(engine::pointer(run.engine()).hit_test(run.engine(), tip), &run.named("NextButton"));
  run.tap("NextButton");
  EXPECT_FALSE(run.shows("NextHand"));
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

}  // namespace
}  // namespace taxi_test
