// The autoplay on the shipped scenes: for every one of the nine cars it
// plays each service scene to its end (every stop reached, the fuel bar
// full, the wash counter at 95, the repair ended) within a bound of game
// time and with no engine error; the whole journey from the opening screen
// back to the map; and after seeded random touches in every scene it still
// finishes them. A scene whose file is missing, malformed or holds nothing
// but a camera fails the test, naming the file.

#include <gtest/gtest.h>

#include <algorithm>

#include "interaction/trigger_script.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_image.h"
#include "scenes/car_trigger_scene.h"
#include "scenes/scene1.h"
#include "tests/journey/fixtures/autoplay_world.h"
#include "tests/journey/fixtures/random_finger.h"

namespace taxi_test {
namespace {

constexpr int kCars = 9;
constexpr double kServiceSceneBound = 120.0;  // game seconds for one service scene
constexpr double kJourneyBound = 300.0;
constexpr double kRandomSeconds = 180.0;  // of random touches in each scene

const std::vector<std::string> kJourney = {"Splash",      "Loading", "MainMenu", "Garage", "CarSelection",
                                           "GameSelection", "RacingScene", "Scene1", "Reward", "Scene3",
                                           "Scene2",      "Customer"};
const std::vector<std::string> kServiceScenes = {"RacingScene", "Scene1", "Scene3", "Scene2"};

// What each service scene got to, read from the game's state every frame.
struct Watch {
  int stops = 0;    // stops on the road
  int reached = 0;  // of them reached
  float fuel = 0.0f;
  int wash = 0;  // the highest step counter of the wash
  int repairs_ended = 0;

  void look(engine::Engine& e) {
    const std::string& scene = e.scene_name();
    if (scene == "RacingScene") {
      int all = 0, arrived = 0;
      for (const auto& o : e.objects()) {
        for (const CarTriggerScene* stop : o->get_all<CarTriggerScene>()) {
          if (o->name() != stop->parent_name) continue;
          ++all;
          arrived += stop->has_arrived() ? 1 : 0;
        }
      }
      stops = std::max(stops, all);
      reached = std::max(reached, arrived);
    } else if (scene == "Scene1") {
      for (const auto& o : e.objects()) {
        if (const Scene1* s = o->get<Scene1>(); s && s->is_live() && s->bar) fuel = std::max(fuel, s->bar->fill_amount());
      }
    } else if (scene == "Scene3") {
      wash = std::max(wash, TriggerScript::val);
    }
  }
  void count_repairs(const engine::Log& log) {
    repairs_ended = static_cast<int>(std::count(log.lines().begin(), log.lines().end(), "Next Step "));
  }
};

void expect_end_of(const std::string& scene, const Watch& w) {
  if (scene == "RacingScene") {
    EXPECT_GT(w.stops, 0) << "the road has no stop";
    EXPECT_EQ(w.reached, w.stops) << "not every stop was reached";
  } else if (scene == "Scene1") {
    EXPECT_GE(w.fuel, 1.0f) << "the fuel bar did not fill";
  } else if (scene == "Scene3") {
    EXPECT_EQ(w.wash, 95) << "the wash did not reach its end";
  } else if (scene == "Scene2") {
    EXPECT_GE(w.repairs_ended, 1) << "the repair did not end";
  }
}

std::string errors_of(AutoplayWorld& w) {
  std::string out;
  for (const auto& e : w.engine().log().errors()) out += e + "\n";
  return out;
}

// One line for each of these shipped scenes that cannot be played; empty when all can.
std::string unplayable(const std::vector<std::string>& scenes) {
  const auto w = AutoplayWorld::shipped();
  std::string out;
  for (const auto& s : scenes) {
    if (const std::string problem = scene_file_problem(w->project(), s); !problem.empty()) out += problem + "\n";
  }
  return out;
}

// The guard above must fail on each way a shipped scene can be broken, else a
// lost or emptied scene file would pass the journey unplayed.
TEST(ShippedSceneGuard, NamesEachWayASceneFileCannotBePlayed) {
  struct Case {
    const char* scene;
    const char* json;  // nullptr: no file at all
    const char* problem;
  };
  const Case cases[] = {
      {"Absent", nullptr, "the scene file is missing"},
      {"Torn", R"({"objects": [)", "not valid JSON"},
      {"CameraOnly", R"({"objects": [{"id": "cam", "components": [{"type": "Camera"}]}]})",
       "holds nothing but a camera"},
      {"NoObjects", R"({"name": "NoObjects"})", "holds nothing but a camera"},
      {"Sprite", R"({"objects": [{"id": "cam", "components": [{"type": "Camera"}]},
                    {"id": "car", "components": [{"type": "SpriteRenderer"}]}]})", ""},
      {"Prefab", R"({"objects": [{"id": "car", "prefab": "Car"}]})", ""},
      {"ChildSprite", R"({"objects": [{"id": "a", "children": [{"id": "b", "components": [{"type": "Text"}]}]}]})",
       ""},
  };
  AutoplayWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    if (c.json) w.add_scene(c.scene, c.json);
    const std::string problem = scene_file_problem(w.project(), c.scene);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_NE(problem.find(std::string(c.scene) + ".json"), std::string::npos) << "the file is not named: " << problem;
    }
  }
}

class ServiceScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ServiceScene, EveryCarPlaysItToItsEnd) {
  const std::string scene = GetParam();
  ASSERT_EQ(unplayable({scene}), "");
  for (int car = 0; car < kCars; ++car) {
    SCOPED_TRACE(scene + ", car " + std::to_string(car));
    auto w = AutoplayWorld::one_scene(scene, car);
    Watch watch;
    w->play(kServiceSceneBound, {}, [&] { watch.look(w->engine()); });
    watch.count_repairs(w->engine().log());
    const auto s = w->player().summary(w->engine());
    EXPECT_TRUE(s.finished) << taxi::describe(s);
    EXPECT_LT(s.simulated_seconds, kServiceSceneBound);
    expect_end_of(scene, watch);
    EXPECT_EQ(s.engine_errors, 0u) << errors_of(*w);
  }
}

TEST_P(ServiceScene, FinishedAfterRandomTouches) {
  const std::string scene = GetParam();
  ASSERT_EQ(unplayable({scene}), "");
  for (const int car : {2, 6}) {
    SCOPED_TRACE(scene + ", car " + std::to_string(car));
    auto w = AutoplayWorld::one_scene(scene, car);
    Watch watch;
    RandomFinger finger(100 + static_cast<std::uint64_t>(car));
    w->player().set_playing(false);
    for (int i = 0; i < static_cast<int>(kRandomSeconds * 60) && w->engine().scene_name() == scene; ++i) {
      finger.before_frame(w->engine());
      w->engine().run_frame();
      watch.look(w->engine());
    }
    finger.lift(w->engine());
    w->player().set_playing(true);
    w->play(kServiceSceneBound, {}, [&] { watch.look(w->engine()); });
    watch.count_repairs(w->engine().log());
    const auto s = w->player().summary(w->engine());
    EXPECT_TRUE(s.finished) << taxi::describe(s);
    expect_end_of(scene, watch);
    EXPECT_EQ(s.engine_errors, 0u) << errors_of(*w);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ServiceScene, ::testing::ValuesIn(kServiceScenes),
                         [](const auto& info) { return info.param; });

// Plays from the opening screen; with `random`, each scene first gets its
// share of random touches.
struct JourneyRun {
  taxi::AutoplaySummary summary;
  Watch watch;
  std::string errors;
  int presses = 0, double_hits = 0;
};

JourneyRun play_journey(int car, std::uint64_t seed, bool random) {
  auto w = AutoplayWorld::journey(car, seed);
  JourneyRun run;
  RandomFinger finger(seed);
  std::size_t touched = 0;  // scenes entered that had their random touches
  const auto frames = static_cast<long long>((kJourneyBound + (random ? kRandomSeconds * 14 : 0.0)) * 60);
  long long random_left = 0;
  for (long long i = 0; i < frames && !w->player().done(); ++i) {
    if (random) {
      const std::size_t entered = w->player().summary(w->engine()).scenes.size();
      if (entered > touched) {
        touched = entered;
        random_left = static_cast<long long>(kRandomSeconds * 60);
        w->player().set_playing(false);
      }
      if (random_left > 0 && --random_left == 0) {
        finger.lift(w->engine());
        w->player().set_playing(true);
      } else if (random_left > 0) {
        finger.before_frame(w->engine());
      }
    }
    w->engine().run_frame();
    run.watch.look(w->engine());
  }
  run.watch.count_repairs(w->engine().log());
  run.summary = w->player().summary(w->engine());
  run.presses = finger.presses();
  run.double_hits = finger.double_hits();
  run.errors = errors_of(*w);
  return run;
}

TEST(Journey, EveryCarPlaysFromTheOpeningBackToTheMap) {
  ASSERT_EQ(unplayable(kJourney), "");
  for (int car = 0; car < kCars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const JourneyRun run = play_journey(car, 1, false);
    EXPECT_TRUE(run.summary.finished) << taxi::describe(run.summary);
    EXPECT_LT(run.summary.simulated_seconds, kJourneyBound);
    for (const auto& scene : kJourney) {
      const auto& seen = run.summary.scenes;
      EXPECT_TRUE(std::find(seen.begin(), seen.end(), scene) != seen.end()) << scene << " was never entered";
    }
    EXPECT_EQ(run.summary.scenes.back(), "GameSelection");
    for (const auto& scene : kServiceScenes) {
      SCOPED_TRACE(scene);
      expect_end_of(scene, run.watch);
    }
    EXPECT_EQ(run.summary.engine_errors, 0u) << run.errors;
  }
}

TEST(Journey, RandomTouchesInEverySceneThenTheAutoplayStillFinishes) {
  ASSERT_EQ(unplayable(kJourney), "");
  for (const std::uint64_t seed : {11u, 12u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const JourneyRun run = play_journey(static_cast<int>(seed % kCars), seed, true);
    EXPECT_GT(run.presses, 500);
    EXPECT_GT(run.double_hits, 10) << "tools carried onto two targets at once";
    EXPECT_TRUE(run.summary.finished) << taxi::describe(run.summary);
    for (const auto& scene : kServiceScenes) {
      SCOPED_TRACE(scene);
      expect_end_of(scene, run.watch);
    }
    EXPECT_EQ(run.summary.engine_errors, 0u) << run.errors;
  }
}

}  // namespace
}  // namespace taxi_test
