// Scene objects: transforms through the parent chain, lookup by name, destroy
// and remove read as gone at once, checked lists stop a handler.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::Vec3;

// Loads scenes and checks transforms composed through parents, lookup by name, references to
// things that are gone, and action calls. Destroying an object or removing a component shows in
// references at once, while the clean-up is checked after a frame has run, so those tests look on
// both sides of frames(1). A failure inside an action ends up as a log line, so it is read from
// the log and not caught here. Positions are compared per axis within 1e-4, because rotation and
// scale leave rounding errors.
void expect_near(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldValuesGoThroughTheParentChain) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "car", "position": [10, 0, 0], "rotation": 90, "scale": [2, 2], "children": [
      {"id": "wheel", "position": [1, 0, 0], "rotation": [0, 0, 45], "scale": [0.5, 0.5, 1]}]}
  ]})");
  auto& wheel = w.object("wheel");
  // The local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
  // by (10, 0, 0) to give (10, 2, 0).
  expect_near(wheel.world_position(), {10, 2, 0});
  EXPECT_NEAR(wheel.world_euler().z, 135, 1e-3);
  // The car's scale is written with two numbers, so its z stays 1; x and y give 2 * 0.5 = 1.
  expect_near(wheel.world_scale(), {1, 1, 1});

  wheel.set_world_position({10, 4, 0});
  // The same steps backwards: minus the car's position gives (0, 4, 0), turned back it is (4, 0,
  // 0), and divided by the scale of 2 it is (2, 0, 0).
  expect_near(wheel.local_position(), {2, 0, 0});
  wheel.set_world_euler({0, 0, 90});
  EXPECT_NEAR(wheel.local_euler().z, 0, 1e-3);
  EXPECT_NEAR(wheel.world_euler().z, 90, 1e-3);
}

TEST(Transform, ZeroScaleNeverDividesByZero) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "flat", "scale": [0, 1, 0], "children": [{"id": "kid", "position": [3, 3, 0]}]}]})");
  auto& kid = w.object("kid");
  // The parent's x scale of 0 flattens the child's x from 3 to 0.
  expect_near(kid.world_position(), {0, 3, 0});
  kid.set_world_position({5, 7, 1});
  const Vec3 local = kid.local_position();
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
  EXPECT_FLOAT_EQ(local.y, 7);
  // No local x can give a world x of 5 under a scale of 0, so it becomes 0 instead of infinity or
  // NaN. The y axis has scale 1 and keeps its 7.
  EXPECT_FLOAT_EQ(local.x, 0);
}

// An object can be hidden by its own flag, like a, or by its parent, like c. The first match in
// file order is inactive and must not block the second.
TEST(Objects, LookupByNameFindsOnlyActiveObjects) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "a", "name": "Sponge", "active": false},
    {"id": "b", "name": "Sponge"},
    {"id": "box", "active": false, "children": [{"id": "c", "name": "Hose"}]}
  ]})");
  EXPECT_EQ(w.engine().find_active("Sponge"), &w.object("b"));
  EXPECT_EQ(w.engine().find_active("Hose"), nullptr);
  w.object("box").set_active(true);
  EXPECT_EQ(w.engine().find_active("Hose"), &w.object("c"));
}

TEST(Objects, DestroyedObjectReadsAsGoneAtOnceAndIsFreedAtFrameEnd) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "holder", "components": [{"type": "Probe", "target": "tool", "others": ["tool", "kid"]}]},
    {"id": "tool", "name": "Tool", "children": [{"id": "kid", "name": "Kid", "components": [{"type": "Probe"}]}]}
  ]})");
  Probe& holder = w.component<Probe>("holder");
  // A weak pointer watches the object's lifetime without keeping it alive.
  std::weak_ptr<engine::Entity> tool_life = w.object("tool").weak_from_this();
  w.engine().destroy(w.object("tool"));
  EXPECT_FALSE(holder.target.is_set());
  // Entry 1 is the child, which goes together with its destroyed parent.
  EXPECT_EQ(holder.others.get(1), nullptr);
  EXPECT_EQ(w.engine().find_active("Kid"), nullptr);
  EXPECT_FALSE(tool_life.expired());
  w.frames(1);
  EXPECT_TRUE(tool_life.expired());
  // get answers a missing element with null, while at throws StepFailure, the kind of failure that
  // stops a handler.
  EXPECT_THROW(holder.others.at(0), engine::StepFailure);
}

TEST(Objects, RemovedComponentReadsAsGone) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "a", "components": [{"type": "Probe"}]},
                         {"id": "b", "components": [{"type": "Probe", "probes": ["a"]}]}]})");
  Probe& b = w.component<Probe>("b");
  ASSERT_NE(b.probes.get(0), nullptr);
  // The reference in b is not told about the removal, yet it must read as null straight after it.
  w.object("a").remove(*b.probes.get(0));
  EXPECT_EQ(b.probes.get(0), nullptr);
  EXPECT_FALSE(w.object("a").has<Probe>());
  w.frames(1);
  EXPECT_TRUE(w.object("a").components().empty());
}

TEST(FailureRule, MissingElementStopsTheHandlerAfterTheStepsBeforeIt) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "p", "name": "Car", "components": [{"type": "Probe", "others": ["x", "y"]}]},
                         {"id": "x"}, {"id": "y"}]})");
  w.take_log();
  // The list has two entries, so index 2 is the first one missing. The throw must not leave
  // call_action, and the step logged before it stays in the log.
  w.engine().call_action(w.component<Probe>("p"), "walk_others");
  const auto lines = w.take_log();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "step 1");
  EXPECT_EQ(lines[1], "[engine error] Probe on 'Car' (action walk_others): others[2] is missing");
  // The game carries on with the next event.
  w.engine().call_action(w.component<Probe>("p"), "ping");
  EXPECT_EQ(w.take_log(), std::vector<std::string>{"ping Car"});
}

TEST(Actions, CalledByNameWithTheirInteger) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "p", "name": "P", "components": [{"type": "Probe", "calls": [
      {"component": "Probe", "action": "count_to", "arg": 3},
      {"find": "Q", "component": "Probe", "action": "ping"},
      {"object": "q", "component": "Probe", "action": "ping"}]}]},
    {"id": "q", "name": "Q", "components": [{"type": "Probe"}]}]})");
  w.take_log();
  // The first call names no target and so runs on the object passed as the second argument.
  for (const auto& c : w.component<Probe>("p").calls) w.engine().invoke(c, &w.object("p"));
  EXPECT_EQ(w.take_log(), (std::vector<std::string>{"count P 3", "ping Q", "ping Q"}));
  w.object("q").set_active(false);
  w.take_log();
  // This call finds its target by name, which skips inactive objects, so invoke returns false and
  // logs one error.
  EXPECT_FALSE(w.engine().invoke(w.component<Probe>("p").calls[1], &w.object("p")));
  EXPECT_EQ(w.errors().size(), 1u);
}

}  // namespace
}  // namespace taxi_test
