// Box colliders of tools and targets: entries and exits after each physics
// step, reported to both objects, for every way a pair can start or end.

#include <gtest/gtest.h>

#include "platform/object/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_shape.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// The tool is 1 wide and the target 2 wide, so along x they touch while their centres are less
// than 0.5 + 1 = 1.5 apart; the tool starts 4 away. The 2D trigger of "Stop" covers the target's
// place from -2 to 2, so any mixing of the two collider families would show as extra log lines.
constexpr const char* kToolAndTarget = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "tool", "name": "Soap", "position": [-4, 0, 0],
   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TouchLog", "follow": true}]},
  {"id": "target", "name": "Car",
   "components": [{"type": "BoxCollider", "size": [2, 2, 1]}, {"type": "TouchLog"}]},
  {"id": "stop", "name": "Stop",
   "components": [{"type": "PhysicsBox", "size": [4, 4], "is_trigger": true}, {"type": "TouchLog"}]}
]})";

// The tool is pressed at 0.1 s and held over the target from 0.3 s on.
constexpr const char* kHoldOverTarget = R"({"events": [
  {"time": 0.1, "pointer": "down", "object": "Soap"},
  {"time": 0.3, "pointer": "move", "world": [0, 0]}
]})";

// With a reach of 1.5, the pointer's stops at -3 and 3 are outside the target and those at 0 and
// 0.5 inside, which gives enter, leave, enter. Letting go inside is not an exit, so the last step
// logs the release alone.
TEST(BoxTriggers, ToolDraggedThroughTargetEntersAndLeavesOncePerPass) {
  auto w = touch_world();
  w->load(kToolAndTarget);
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "object": "Soap"},
    {"time": 0.2, "pointer": "move", "world": [-3, 0]},
    {"time": 0.3, "pointer": "move", "world": [0, 0]},
    {"time": 0.4, "pointer": "move", "world": [3, 0]},
    {"time": 0.5, "pointer": "move", "world": [0.5, 0]},
    {"time": 0.6, "pointer": "up"}
  ]})");
  // The checks fall at 0.25, 0.35, 0.45, 0.55 and 0.65 s, each midway between script events, so
  // every log holds the outcome of one move or of the release.
  w->seconds(0.25);
  // The move to -3 leaves no line because `log_drags` is off in this scene.
  EXPECT_EQ(w->take_log(), (Lines{"Soap pressed"}));
  w->seconds(0.1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap entered Car", "Car entered Soap"}));
  w->seconds(0.1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap left Car", "Car left Soap"}));
  w->seconds(0.1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap entered Car", "Car entered Soap"}));
  w->seconds(0.1);
  // The 2D trigger under both never hears of them: the families do not touch.
  EXPECT_EQ(w->take_log(), (Lines{"Soap released"}));
  EXPECT_TRUE(w->errors().empty());
}

TEST(BoxTriggers, DisablingTheTargetColliderEndsThePairAndEnablingStartsItAgain) {
  auto w = touch_world();
  w->load(kToolAndTarget);
  script(*w, kHoldOverTarget);
  w->seconds(1.5);  // held still long enough for Box2D to let both bodies sleep
  // Drops the lines of the press and the first entry, so that the next log holds only what
  // disabling causes.
  w->take_log();
  auto& box = w->component<engine::BoxCollider>("target");
  box.set_enabled(false);
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap left Car", "Car left Soap"}));
  w->frames(3);
  EXPECT_TRUE(w->take_log().empty());
  // Neither object has moved since the exit, so enabling the collider must by itself be enough to
  // find the pair again.
  box.set_enabled(true);
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap entered Car", "Car entered Soap"}));
  w->seconds(1.5);
  // Vertically the reach is 1 + 0.5 = 1.5 as well, so a target moved up by 3 is clear of the tool.
  w->object("target").set_local_position({0, 3, 0});
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap left Car", "Car left Soap"})) << "a move by code wakes the body";
}

// A changed size, centre or scale must not show as an exit followed by a new entry while the boxes
// still overlap. The depth of 0 given here does not end the pair either.
TEST(BoxTriggers, ResizingTheHeldToolInsideTheTargetReportsNothing) {
  auto w = touch_world();
  w->load(kToolAndTarget);
  script(*w, kHoldOverTarget);
  w->seconds(1.5);
  w->take_log();
  auto& box = w->component<engine::BoxCollider>("tool");
  box.set_size({1.5f, 0.5f, 0.0f});
  box.set_center({0.2f, 0.1f, 0.0f});
  w->frames(3);
  // The scale also applies to the collider: 1.5 by 0.5 becomes 3 by 1 and the centre (0.2, 0.1)
  // becomes (0.4, 0.2), which still overlaps the target.
  w->object("tool").set_local_scale({2, 2, 1});
  w->frames(3);
  EXPECT_TRUE(w->take_log().empty());
  // Shrunk out of reach, it leaves.
  box.set_center({5, 0, 0});
  // With the scale of 2 the centre lies 10 units off and the box begins at 10 - 1.5 = 8.5, well
  // past the target's edge at 1.
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap left Car", "Car left Soap"}));
}

// A hidden or destroyed target logs no exit of its own, so only the tool's line is expected.
// Removing just the collider leaves the object and its log component in place, and both sides
// report.
TEST(BoxTriggers, TargetEndingInsideReportsAnExitToWhoeverIsStillThere) {
  struct Case {
    const char* what;
    Lines expected;
  };
  for (const Case& c : {Case{"hide", {"Soap left Car"}}, Case{"destroy", {"Soap left Car"}},
                        Case{"remove collider", {"Soap left Car", "Car left Soap"}}}) {
    SCOPED_TRACE(c.what);
    auto w = touch_world();
    w->load(kToolAndTarget);
    script(*w, kHoldOverTarget);
    w->seconds(0.4);
    w->take_log();
    auto& target = w->object("target");
    // Made a string because comparing the `const char*` with a literal would compare addresses,
    // not text.
    const std::string what = c.what;
    if (what == "hide") target.set_active(false);
    if (what == "destroy") w->engine().destroy(target);
    if (what == "remove collider") target.remove(*target.get<engine::BoxCollider>());
    w->frames(2);
    EXPECT_EQ(w->take_log(), c.expected);
    EXPECT_TRUE(w->errors().empty());
  }
}

TEST(BoxTriggers, CollidersMadeOnHiddenObjectsTakePartOnceShown) {
  auto w = touch_world();
  w->load(R"({"objects": [
    {"id": "tool", "name": "Soap", "components": [{"type": "TouchLog"}]},
    {"id": "target", "name": "Car", "active": false, "components": [{"type": "TouchLog"}]}
  ]})");
  w->object("tool").add<engine::BoxCollider>();
  w->object("target").add<engine::BoxCollider>();
  // The boxes already share the origin, so these frames would show an entry if a hidden object's
  // collider took part.
  w->frames(2);
  EXPECT_TRUE(w->take_log().empty());
  w->object("target").set_active(true);
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap entered Car", "Car entered Soap"}));
}

// The tool is kept across the load while the target it overlaps goes with the old scene. That
// would normally be an exit for the tool, but an unload must not report one.
TEST(BoxTriggers, NothingIsReportedWhileASceneUnloads) {
  auto w = touch_world();
  w->load(kToolAndTarget);
  script(*w, kHoldOverTarget);
  w->seconds(0.4);
  w->engine().keep_across_loads(w->object("tool"));
  w->add_scene("Next", R"({"objects": [{"id": "other", "name": "Other", "position": [20, 0, 0],
    "components": [{"type": "BoxCollider"}, {"type": "TouchLog"}]}]})");
  w->take_log();
  w->engine().load_scene("Next");
  w->frames(3);
  // Only exits are ruled out; other lines, such as those of the pointer, may appear.
  for (const auto& line : w->take_log()) EXPECT_EQ(line.find(" left "), std::string::npos) << line;
  // The survivor still meets the new scene's colliders.
  w->object("other").set_local_position({0, 0, 0});
  w->object("tool").set_world_position({0, 0, 0});
  w->frames(1);
  EXPECT_EQ(w->take_log(), (Lines{"Soap entered Other", "Other entered Soap"}));
}

TEST(BoxTriggers, ASleepingVolumeFollowsEveryWayItsWorldPlaceChanges) {
  struct Case {
    const char* what;
    void (*change)(TestWorld&);
  };
  // The first three cases change only the parent, so the target's own local values stay the same.
  // From (3, 0) the target ends at (3, 5), (0, 3), (9, 0) with its size tripled, (3, 10) and (3,
  // -5), each time clear of the tool at (3, 0). Passing false to `set_parent` keeps the local
  // position, which is what carries the target to the new parent's height.
  const Case cases[] = {
      {"holder moved", [](TestWorld& w) { w.object("holder").set_local_position({0, 5, 0}); }},
      {"holder turned", [](TestWorld& w) { w.object("holder").set_world_euler({0, 0, 90}); }},
      {"holder scaled", [](TestWorld& w) { w.object("holder").set_local_scale({3, 3, 1}); }},
      {"put under another parent", [](TestWorld& w) { w.object("target").set_parent(&w.object("far"), false); }},
      {"placed in the world", [](TestWorld& w) { w.object("target").set_world_position({3, -5, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = touch_world();
    w->load(R"({"objects": [
      {"id": "tool", "name": "Soap", "position": [3, 0, 0],
       "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TouchLog"}]},
      {"id": "holder", "children": [{"id": "target", "name": "Car", "position": [3, 0, 0],
       "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TouchLog"}]}]},
      {"id": "far", "position": [0, 10, 0]}
    ]})");
    w->frames(1);
    EXPECT_EQ(w->take_log(), (Lines{"Soap entered Car", "Car entered Soap"}));
    w->seconds(1.5);  // both bodies asleep
    c.change(*w);
    w->frames(1);
    EXPECT_EQ(w->take_log(), (Lines{"Soap left Car", "Car left Soap"}));
    EXPECT_TRUE(w->errors().empty());
  }
}

}  // namespace
}  // namespace taxi_test
