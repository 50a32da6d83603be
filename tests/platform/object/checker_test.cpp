// The checker applies each kind's declared requirements; the physics step
// runs as often as the elapsed time holds; a new run restores shared values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/object/scene_checker.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

TEST(Checker, AppliesEveryDeclaredRequirement) {
  TestWorld w;
  w.add_scene("Fixture", R"({"objects": [
    {"id": "ok", "components": [{"type": "Stepper", "needs": ["p", "q"]}]},
    {"id": "short", "components": [{"type": "Stepper", "needs": ["q"]}]},
    {"id": "p", "components": [{"type": "Probe"}]}, {"id": "q"}]})");
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  register_probe(registry);
  const auto problems = engine::check_scene(w.project(), registry, "Fixture");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_THAT(problems[0], HasSubstr("object 'short': Stepper.needs: needs at least 2 entries, has 1"));
  EXPECT_THAT(problems[1], HasSubstr("object 'short': Stepper.needs: entry 0 ('q') needs a Probe"));
  EXPECT_THAT(problems[2], HasSubstr("holds 2 Stepper components; exactly one is allowed"));
}

TEST(FrameLoop, PhysicsStepsFollowTheElapsedTime) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "s", "components": [{"type": "Stepper"}]}]})");
  Stepper& s = w.component<Stepper>("s");
  w.frames(10);
  EXPECT_EQ(s.steps, 10);  // headless: exactly one step per frame
  w.engine().run_frame(1.0 / 30.0);
  EXPECT_EQ(s.steps, 12);
  w.engine().run_frame(1.0 / 120.0);
  w.engine().run_frame(1.0 / 120.0);
  EXPECT_EQ(s.steps, 13);
  w.engine().run_frame(std::numeric_limits<double>::quiet_NaN());  // a broken clock moves nothing
  EXPECT_EQ(s.steps, 13);
}

TEST(SharedValues, ANewRunRestoresTheirStartValues) {
  engine::TypeRegistry registry;
  taxi::register_game_types(registry);
  register_probe(registry);
  Stepper::runs = 5;
  registry.reset_shared_state();
  EXPECT_EQ(Stepper::runs, 0);
}

}  // namespace
}  // namespace taxi_test
