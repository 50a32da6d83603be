// Play by taps alone, on the shipped scenes: with the switch on, a tapped
// tool travels to the next tap through the pointer (its press, drags and
// release in order, its collider counting on the target) and a hold control
// is held by one tap; with it off the same taps do neither; and the autoplay
// that only taps plays every taxi's journey through the same scenes as the
// dragging one, with no engine error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag_tool.h"
#include "interaction/tap_travel.h"
#include "interaction/trigger_script.h"
#include "platform/input/input_queue.h"
#include "platform/input/input_script.h"
#include "platform/input/pointer_system.h"
#include "platform/ui/ui_image.h"
#include "scenes/scene1.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/menus_journey.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

// Member order matters here: `run` opens its settings file inside `dir`, so `dir` has to be built
// first, and being destroyed last it outlives the run that uses the file.
struct Service {
  TempDir dir;
  MenusRun run{dir.path() / "settings.db"};

  // The settings are written before the scene starts, so its objects find them from their first
  // frame. `carvalue` is static and would otherwise carry over from an earlier test. The two
  // seconds let the scene settle before positions are read from it.
  Service(const std::string& scene, bool taps) {
    run.settings().set_int("panelobj", 1);
    if (taps) run.settings().set_int(TapTravel::kKey, 1);
    SelectionScene::carvalue = 5;
    run.start(scene);
    run.seconds(2.0);
  }
  // Press and release at one point with no move between them, so a drag heard after a tap must
  // come from the travel.
  void tap_at(const engine::Vec2& at) {
    run.pointer(Kind::Down, at);
    run.pointer(Kind::Up, at);
  }
};

TEST(TapTravel, ATappedToolTravelsToTheNextTapThroughItsDragAndCountsThere) {
  // The pass with the switch off is the control: the same two taps must leave the tool, its events
  // and the counter untouched.
  for (const bool taps : {false, true}) {
    SCOPED_TRACE(taps ? "taps on" : "taps off");
    Service s("Scene3", taps);
    engine::SceneObject& hose = s.run.named("Hose");
    const engine::Vec2 home = s.run.where("Hose");
    std::vector<std::string> heard;
    DragTool* tool = hose.get<DragTool>();
    ASSERT_NE(tool, nullptr);
    tool->ActionDownEvent.subscribe([&] { heard.push_back("press"); });
    // Repeated drags collapse into one entry, so the check doesn't depend on how many frames the
    // travel takes: press, drag, drag, drag, release is kept as press, drag, release. A drag after
    // the release would still show up as a fourth entry.
    tool->ActionMoveEvent.subscribe([&] { if (heard.empty() || heard.back() != "drag") heard.push_back("drag"); });
    tool->ActionUpEvent.subscribe([&] { heard.push_back("release"); });
    // The counter is static and keeps its value between passes, so only its growth is compared.
    const int counter = TriggerScript::val;

    s.tap_at(home);
    heard.clear();  // the tap on the tool is a press and a release of its own
    s.tap_at(s.run.where("Mud0"));
    s.run.seconds(3.0);

    if (taps) {
      EXPECT_EQ(heard, (std::vector<std::string>{"press", "drag", "release"}));
      EXPECT_EQ(TriggerScript::val, counter + 1) << "the hose's collider entered the mud";
    } else {
      EXPECT_TRUE(heard.empty());
      EXPECT_EQ(TriggerScript::val, counter);
    }
    // `home` was read before the first tap, so this covers both passes: the travelled tool has
    // returned, the untapped one never left.
    const engine::Vec2 now = s.run.where("Hose");
    EXPECT_NEAR(now.x, home.x, 0.05f) << "back where it was picked up";
    EXPECT_NEAR(now.y, home.y, 0.05f);
    EXPECT_FALSE(engine::pointer(s.run.engine()).is_down());
    EXPECT_TRUE(s.run.errors().empty());
  }
}

// The same two taps, this time arriving through the engine's input queue instead of being handed
// over by the test.
TEST(TapTravel, TapsFromAnInputScriptSendTheToolToo) {
  Service s("Scene3", true);
  const int counter = TriggerScript::val;
  // The engine's clock has already run while the scene settled, so the script's times are counted
  // from now: with t = 2.0 the first press is due at 2.1 and the last release at 2.5.
  const double t = s.run.engine().clock().time();
  auto at = [&](double dt) { return std::to_string(t + dt); };
  s.run.engine().service<engine::InputQueue>()->set_script(std::make_unique<engine::InputScript>(
      engine::InputScript::from_text(R"({"events": [
        {"time": )" + at(0.1) + R"(, "pointer": "down", "object": "Hose"},
        {"time": )" + at(0.2) + R"(, "pointer": "up", "object": "Hose"},
        {"time": )" + at(0.4) + R"(, "pointer": "down", "object": "Mud0"},
        {"time": )" + at(0.5) + R"(, "pointer": "up", "object": "Mud0"}]})")));
  s.run.seconds(3.0);
  EXPECT_EQ(TriggerScript::val, counter + 1);
  EXPECT_TRUE(s.run.errors().empty());
}

TEST(TapTravel, ATapOnThePickedToolPutsItDownAgain) {
  Service s("Scene3", true);
  const TapTravel* travel = s.run.engine().service<TapTravel>();
  ASSERT_NE(travel, nullptr);
  s.tap_at(s.run.where("Hose"));
  // Compared by address: it must be this very hose, not just some tool.
  EXPECT_EQ(travel->picked(), &s.run.named("Hose"));
  s.tap_at(s.run.where("Hose"));
  EXPECT_EQ(travel->picked(), nullptr);
  EXPECT_FALSE(travel->travelling());
}

// Fill of the first live Scene1 that has a bar. -1 lies below any real fill, so the caller's check
// for at least 0 tells a missing bar from an empty one.
float fuel(MenusRun& run) {
  for (const auto& o : run.engine().objects()) {
    if (const Scene1* s = o->get<Scene1>(); s && s->is_live() && s->bar) return s->bar->fill_amount();
  }
  return -1.0f;
}

TEST(TapTravel, APumpIsHeldByOneTapUntilItIsTappedAgain) {
  for (const bool taps : {false, true}) {
    SCOPED_TRACE(taps ? "taps on" : "taps off");
    Service s("Scene1", taps);
    const float before = fuel(s.run);
    ASSERT_GE(before, 0.0f);
    s.tap_at(s.run.where("PumpButton"));
    s.run.seconds(1.0);
    const float held = fuel(s.run);
    if (!taps) {
      EXPECT_LT(held - before, 0.05f) << "a tap alone does not pump";
      continue;
    }
    EXPECT_GT(held - before, 0.05f) << "pumping with the finger up";
    EXPECT_EQ(engine::pointer(s.run.engine()).held_by_tap(), &s.run.named("PumpButton"));
    s.tap_at(s.run.where("PumpButton"));
    // Read after the second tap, so fuel pumped up to that moment isn't counted against the
    // release; only a further rise during the next second would fail.
    const float let_go = fuel(s.run);
    s.run.seconds(1.0);
    EXPECT_NEAR(fuel(s.run), let_go, 0.01f) << "the second tap lets it go";
    EXPECT_EQ(engine::pointer(s.run.engine()).held_by_tap(), nullptr);
  }
}

TEST(TapTravel, EveryTaxisJourneyByTapsAloneGoesThroughTheScenesOfTheDraggingOne) {
  for (int car = 0; car < 9; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    // Indexed by the switch: [0] holds the dragging run's scenes, [1] those of the run by taps.
    std::vector<std::string> scenes[2];
    for (const bool taps : {false, true}) {
      taxi::AutoplayOptions o;
      o.car = car;
      o.taps = taps;
      auto w = AutoplayWorld::journey(o);
      bool held_by_tap = false;
      // Looked at during play and latched, because a hold is over again by the time the journey
      // ends.
      w->play(600.0, {}, [&] { held_by_tap = held_by_tap || engine::pointer(w->engine()).held_by_tap(); });
      const auto s = w->player().summary(w->engine());
      EXPECT_TRUE(s.finished) << taxi::describe(s);
      EXPECT_EQ(s.engine_errors, 0u);
      scenes[taps] = s.scenes;
      const auto lines = w->decisions();
      // Equal scene lists alone would also pass if both runs played the same way. This and the
      // next two checks prove that the modes differed: drags only with the switch off, a hold by
      // tap only with it on.
      const bool dragged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("drag "); });
      EXPECT_EQ(dragged, !taps);
      EXPECT_EQ(held_by_tap, taps);
    }
    EXPECT_EQ(scenes[1], scenes[0]);
  }
}

}  // namespace
}  // namespace taxi_test
