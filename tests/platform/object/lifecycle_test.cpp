// The order of component moments: creation in file order, all creations
// before any first frame, inactive objects created when first shown, enable
// and disable on every change of (enabled and active in the hierarchy).

#include <gtest/gtest.h>

#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// Loads small scenes of Probe components, which write their lifecycle moments to the world's log,
// and compares that log with an exact sequence. take_log empties the log as it returns it, so a
// call whose result is ignored drops the lines of the setup and the next comparison sees only what
// came later. Creating and enabling already happen during load, while first-frame moments wait for
// frames().
TEST(Lifecycle, CreationInFileOrderBeforeAnyFirstFrame) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "a", "components": [{"type": "Probe"}], "children": [
      {"id": "a1", "components": [{"type": "Probe"}]}]},
    {"id": "b", "components": [{"type": "Probe"}]}
  ]})");
  EXPECT_EQ(w.take_log(), (Lines{"created a", "enabled a", "created a1", "enabled a1", "created b", "enabled b"}));
  w.frames(1);
  EXPECT_EQ(w.take_log(), (Lines{"first frame a", "first frame a1", "first frame b"}));
  w.frames(1);
  EXPECT_TRUE(w.take_log().empty());
}

// The child is not marked inactive itself, yet it stays uncreated as long as its parent is hidden.
TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstShown) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "boss", "components": [{"type": "Probe"}]},
    {"id": "hidden", "active": false, "components": [{"type": "Probe"}], "children": [
      {"id": "kid", "components": [{"type": "Probe"}]}]}
  ]})");
  w.frames(2);
  w.take_log();
  // Creation runs inside this call, before another frame: the parent is created and enabled first,
  // then its child.
  w.object("hidden").set_active(true);
  EXPECT_EQ(w.take_log(), (Lines{"created hidden", "enabled hidden", "created kid", "enabled kid"}));
  w.frames(1);
  EXPECT_EQ(w.take_log(), (Lines{"first frame hidden", "first frame kid"}));
  // Hiding and showing again: no second creation or first frame.
  w.object("hidden").set_active(false);
  // Hiding and showing between two frames still logs both changes, so they are reported at the
  // call and not worked out by comparing states once a frame.
  w.object("hidden").set_active(true);
  w.frames(1);
  EXPECT_EQ(w.take_log(), (Lines{"disabled hidden", "disabled kid", "enabled hidden", "enabled kid"}));
}

// A disabled component on an active object is still created at load, unlike one on an inactive
// object.
TEST(Lifecycle, FirstFrameWaitsForTheComponentToBeEnabled) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "p", "components": [{"type": "Probe", "enabled": false}]}]})");
  EXPECT_EQ(w.take_log(), (Lines{"created p"}));
  w.frames(3);
  EXPECT_TRUE(w.take_log().empty());
  w.component<Probe>("p").set_enabled(true);
  // The three frames spent disabled did not use up the first-frame moment.
  w.frames(1);
  EXPECT_EQ(w.take_log(), (Lines{"enabled p", "first frame p"}));
}

TEST(Lifecycle, EnableAndDisableFollowComponentAndHierarchyTogether) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "root", "children": [{"id": "p", "components": [{"type": "Probe"}]}]}]})");
  w.frames(1);
  w.take_log();
  Probe& p = w.component<Probe>("p");
  // Being live means enabled and active in the hierarchy. It turns false here, stays false through
  // the next two calls because one half is still missing, and turns true when the root is shown
  // again.
  p.set_enabled(false);
  w.object("root").set_active(false);  // already not live: nothing
  p.set_enabled(true);                 // parent hidden: still nothing
  EXPECT_EQ(w.take_log(), (Lines{"disabled p"}));
  w.object("root").set_active(true);
  EXPECT_EQ(w.take_log(), (Lines{"enabled p"}));
  EXPECT_TRUE(w.object("p").is_active_in_hierarchy());
}

TEST(Lifecycle, EveryFrameMomentsRunOnlyWhileLive) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "p", "components": [{"type": "Probe", "log_frames": true}]}]})");
  w.take_log();
  w.frames(2);
  // The first-frame moment and the first every-frame moment fall in the same frame, in that order.
  EXPECT_EQ(w.take_log(), (Lines{"first frame p", "frame p 1", "frame p 2"}));
  w.component<Probe>("p").set_enabled(false);
  w.frames(1);
  w.component<Probe>("p").set_enabled(true);
  w.frames(1);
  // The number counts the world's frames, not the runs of the probe: frame 3 passed while it was
  // disabled, so the next line says 4.
  EXPECT_EQ(w.take_log(), (Lines{"disabled p", "enabled p", "frame p 4"}));
}

TEST(Lifecycle, ComponentAddedAtRunTimeIsCreatedAtOnce) {
  TestWorld w;
  w.load(R"({"objects": [{"id": "host"}, {"id": "off", "active": false}]})");
  w.object("host").add<Probe>();
  EXPECT_EQ(w.take_log(), (Lines{"created host", "enabled host"}));
  // On an inactive object the component is attached at once and found by has, but its creation
  // waits.
  w.object("off").add<Probe>();
  EXPECT_TRUE(w.take_log().empty());
  EXPECT_TRUE(w.object("off").has<Probe>());
}

}  // namespace
}  // namespace taxi_test
