// Every picture a child may touch answers in the frame of the press, with a
// sound effect or a motion of what was pressed, and no counter of the game
// moves because of it. Checked on every shipped scene through the engine
// loop and the real pointer: each visible sprite is pressed at its centre,
// and whatever takes that press must answer.
//
// Not counted as things to touch: the scenery behind everything (the
// "backgrounds/" pictures: sky, walls, road, map), the guiding hands (they
// point at things; the press goes through them) and buttons and tools, which
// answer through their own kinds (click sounds, the lift of a held tool).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "interaction/press_answer.h"
#include "platform/anim/anim_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/input/pointer_system.h"
#include "platform/object/scene_checker.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_rect.h"
#include "scenes/selection_scene.h"
#include "tests/journey/fixtures/press_watch.h"
#include "tests/journey/menus_journey.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Kind = engine::PointerEvent::Kind;

struct Case {
  const char* scene;
  int car;
  double settle;                    // seconds for the scene's pictures to arrive
  std::vector<engine::Vec2> more{};  // points on things drawn as part of the scenery (the wash's floor)
};

TEST(PressAnswer, EveryVisibleThingInEveryShippedSceneAnswersThePressAtOnce) {
  int pressed = 0;
  const Case cases[] = {
      {"Splash", 0, 1.5},  {"Splash", 0, 5.5},      {"Loading", 0, 3.0},     {"MainMenu", 0, 2.0},  {"Garage", 0, 1.0},
      {"CarSelection", 4, 2.0}, {"GameSelection", 0, 1.0}, {"RacingScene", 2, 3.0}, {"Scene1", 6, 2.0},
      {"Reward", 0, 1.0},      {"Scene3", 3, 2.0, {{-6.0f, -4.6f}, {6.5f, -4.9f}}},      {"Scene2", 7, 2.0},    {"Customer", 1, 1.0},
      {"Customer", 2, 6.0},  // the goodbye: the figure waves, the button is up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TempDir dir;
    MenusRun run(dir.path() / "settings.db");
    run.settings().set_int("panelobj", 1);  // grown-ups agreed on an earlier run
    run.settings().set_int("coinvalue", 300);
    SelectionScene::carvalue = c.car;
    run.start(c.scene);
    run.seconds(c.settle);
    std::vector<std::pair<std::string, std::optional<engine::Vec2>>> targets;
    const auto things = visible_things(run.engine());
    for (const Thing& t : things) targets.push_back({t.name, std::nullopt});
    for (const engine::Vec2& p : c.more) targets.push_back({"the scenery at " + std::to_string(p.x) + ", " + std::to_string(p.y), p});
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const std::string& name = targets[i].first;
      const auto point = i < things.size() ? centre_now(run.engine(), things[i]) : targets[i].second;
      if (!point) continue;  // gone by now
      const engine::Vec2 at = *point;
      engine::SceneObject* hit = engine::pointer(run.engine()).hit_test(run.engine(), at);
      if (hit && is_control(*hit)) continue;
      ++pressed;
      const PressWatch w = press_and_watch(run.engine(), at);
      if (w.taker.empty()) {
        ADD_FAILURE() << c.scene << ": a press on " << name << " reaches nothing";
        continue;
      }
      EXPECT_TRUE(w.answered) << c.scene << ": a press on " << name << " (taken by '" << w.taker
                              << "') gives no sound and no motion";
      EXPECT_TRUE(w.voices.empty()) << c.scene << ": " << name << " answers with '" << w.voices.front() << "', which talks";
      EXPECT_FALSE(w.counters_moved) << c.scene << ": a press on " << name << " moved a counter";
      ASSERT_EQ(run.scene(), c.scene) << "pressing " << name << " left the scene";
    }
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  }
  EXPECT_GT(pressed, 40) << "the scenes' pictures were not found";
  RecordProperty("pictures_pressed", std::to_string(pressed));
}

// On a first run the grown-ups' consent panel stands in the middle of the
// loading scene. A child's press on it is the panel's, whatever stands
// behind it: with the loading taxi parked under the panel, a press there
// neither honks nor squishes it, while the same press without the panel does.
TEST(PressAnswer, NothingBehindTheConsentPanelAnswersAPressOnIt) {
  TempDir dir;
  MenusRun run(dir.path() / "settings.db");
  run.start("Loading");
  run.seconds(3.0);
  ASSERT_TRUE(run.shows("ConsentPanel"));
  engine::SceneObject& taxi = run.named("LoadingTaxi");
  if (auto* drive = taxi.get<engine::AnimController>()) drive->set_enabled(false);
  const engine::Vec3 panel_at = run.named("ConsentPanel").world_position();
  taxi.set_local_position({panel_at.x - 2.8f, panel_at.y - 0.5f, taxi.local_position().z});
  run.frames(1);
  const engine::Vec2 at{panel_at.x - 2.8f, panel_at.y - 0.3f};
  ASSERT_TRUE(engine::ui_rect_contains(*run.named("ConsentPanel").get<engine::UiRect>(), at));

  const PressWatch on_panel = press_and_watch(run.engine(), at);
  EXPECT_EQ(on_panel.taker, "ConsentPanel");
  EXPECT_FALSE(on_panel.answered) << "the taxi behind the panel answered";
  EXPECT_FALSE(on_panel.counters_moved);
  EXPECT_TRUE(run.shows("ConsentPanel"));

  run.named("ConsentPanel").set_active(false);
  const PressWatch bare = press_and_watch(run.engine(), at);
  EXPECT_EQ(bare.taker, "LoadingTaxi") << "the taxi is not where the panel was";
  EXPECT_TRUE(bare.answered) << "the taxi does not honk: the case above shows nothing";
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// Taps in quick succession never make a picture grow or shrink for good: each
// squish starts from the rest and springs back to it.
TEST(PressAnswer, RepeatedPressesSpringBackToTheRest) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]},
    {"id": "thing", "scale": [2, 1], "components": [{"type": "BoxCollider", "size": [2, 2, 1]},
      {"type": "PressAnswer", "sound": "pop", "squish": [0.8, 1.2], "time": 0.3}]}]})");
  engine::SceneObject& thing = w.object("thing");
  for (int tap = 0; tap < 4; ++tap) {
    pointer_frame(w.engine(), Kind::Down, {0, 0});
    EXPECT_FLOAT_EQ(thing.local_scale().x, 1.6f) << "tap " << tap << ": squished in the frame of the press";
    EXPECT_FLOAT_EQ(thing.local_scale().y, 1.2f);
    pointer_frame(w.engine(), Kind::Up, {0, 0});
    w.frames(tap);  // the next tap comes before the squish is over
  }
  w.seconds(0.4);
  EXPECT_FLOAT_EQ(thing.local_scale().x, 2.0f);
  EXPECT_FLOAT_EQ(thing.local_scale().y, 1.0f);
  const auto sources = thing.get_all<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 1u) << "one source of its own, made once";
  EXPECT_EQ(sources.front()->play_count(), 4u);
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

TEST(PressAnswer, SceneCheckNamesTheFieldOfAnAnswerThatCannotBeGiven) {
  struct Row {
    const char* components;
    const char* problem;
  };
  const Row rows[] = {
      {R"({"type": "BoxCollider"}, {"type": "PressAnswer"})", "PressAnswer.sound"},
      {R"({"type": "BoxCollider"}, {"type": "PressAnswer", "squish": [0, 1.1]})", "PressAnswer.squish"},
      {R"({"type": "BoxCollider"}, {"type": "PressAnswer", "sound": "pop", "time": 0})", "PressAnswer.time"},
      {R"({"type": "PressAnswer", "sound": "pop"})", "PressAnswer.object"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.components);
    TestWorld w;
    w.add_scene("Fixture", std::string(R"({"objects": [{"id": "thing", "components": [)") + row.components + "]}]}");
    engine::TypeRegistry registry;
    taxi::register_game_types(registry);
    const auto problems = engine::check_scene(w.project(), registry, "Fixture");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(row.problem), std::string::npos) << problems.front();
    EXPECT_NE(problems.front().find("thing"), std::string::npos) << problems.front();
  }
}

}  // namespace
}  // namespace taxi_test
