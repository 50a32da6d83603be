// The engine's list of components by kind keeps the order of a walk over the
// objects, drops gone components at the end of the frame; transform versions
// change with every change of a transform and only then; a component found
// by its kind's registered name.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/view/camera.h"
#include "platform/ui/canvas.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Vec3;

// Keeps the engine's own order and marks components that are no longer live. It reads the name of
// a gone component's object, which works because both stay in place until the frame ends.
std::vector<std::string> camera_objects(engine::Engine& e) {
  std::vector<std::string> out;
  for (Camera* c : e.components_of<Camera>()) out.push_back(c->object().name() + (c->is_live() ? "" : " (gone)"));
  return out;
}

TEST(ComponentsByKind, FollowObjectOrderWhateverOrderTheyWereAddedIn) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "a", "name": "A"},
    {"id": "b", "name": "B", "components": [{"type": "Camera", "is_main": false}]},
    {"id": "c", "name": "C", "components": [{"type": "Camera"}]}
  ]})");
  // Added at run time to an older object: listed before the later objects'.
  w.object("a").add<Camera>();
  // A second camera on the same object goes after the one it already has, which is why B is listed
  // twice in a row. The new one is a main camera by default; the one from the scene is not.
  w.object("b").add<Camera>();
  EXPECT_EQ(camera_objects(w.engine()), (std::vector<std::string>{"A", "B", "B", "C"}));
  // Both A and C hold a main camera: the earlier object's wins, as a walk finds it.
  EXPECT_EQ(&Camera::main(w.engine())->object(), &w.object("a"));

  // One camera goes by itself and the other along with its whole object; both ways must leave the
  // list unchanged until the frame is over.
  w.object("a").remove(*w.object("a").get<Camera>());
  w.engine().destroy(w.object("c"));
  EXPECT_EQ(camera_objects(w.engine()), (std::vector<std::string>{"A (gone)", "B", "B", "C (gone)"}))
      << "gone components stay listed until the frame ends";
  // The gone cameras of A and C are still listed at this point, so the search for the main one has
  // to skip them by itself.
  EXPECT_EQ(Camera::main(w.engine()), w.object("b").get_all<Camera>()[1]) << "B's second camera is its main one";
  w.frames(1);
  EXPECT_EQ(camera_objects(w.engine()), (std::vector<std::string>{"B", "B"}));
  // A kind that no object holds gives an empty list, not a failure.
  EXPECT_TRUE(w.engine().components_of<engine::Canvas>().empty());
}

// A lower layer reaches a higher layer's kind by its registered name: the
// first live component of exactly that kind, as get<T> and need<T> find it.
TEST(ComponentsByKind, ByRegisteredNameTheFirstLiveOneOrAFailureNamingTheObject) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "a", "name": "A", "components": [{"type": "Camera", "is_main": false}, {"type": "Camera"}]},
    {"id": "b", "name": "B"}
  ]})");
  SceneObject& a = w.object("a");
  // The first in order wins even though it is not the main camera: the lookup by name knows
  // nothing of is_main.
  EXPECT_EQ(a.get_kind("Camera"), a.get_all<Camera>()[0]);
  // No frame runs after this removal, so the lookups below cannot rely on the cleanup at the end
  // of a frame.
  a.remove(*a.get_all<Camera>()[0]);
  EXPECT_EQ(a.get_kind("Camera"), a.get<Camera>()) << "a removed one is skipped at once";
  EXPECT_EQ(&a.need_kind("Camera"), a.get<Camera>());
  EXPECT_EQ(a.get_kind("Canvas"), nullptr);
  EXPECT_EQ(a.get_kind("Came"), nullptr) << "the whole name, not a prefix";
  try {
    w.object("b").need_kind("Camera");
    ADD_FAILURE() << "need_kind found a camera on B";
  } catch (const engine::StepFailure& e) {
    // The message uses the object's name, 'B', and not its id, 'b'.
    EXPECT_STREQ(e.what(), "object 'B' has no Camera");
  }
}

TEST(ComponentsByKind, HiddenAndDisabledCamerasAreNotTheMainOne) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "a", "components": [{"type": "Camera"}]},
    {"id": "b", "components": [{"type": "Camera", "is_main": false}]}
  ]})");
  w.object("a").set_active(false);
  // A is the only main camera, and hiding its object takes it out of the choice. B is then taken
  // although its is_main is false.
  EXPECT_EQ(&Camera::main(w.engine())->object(), &w.object("b")) << "any live camera when no main one is";
  w.object("b").get<Camera>()->set_enabled(false);
  // With A hidden and B disabled no camera is left, and the answer is null, so a caller has to be
  // ready for that.
  EXPECT_EQ(Camera::main(w.engine()), nullptr);
  // Showing A again counts at once, with no frame in between.
  w.object("a").set_active(true);
  EXPECT_EQ(&Camera::main(w.engine())->object(), &w.object("a"));
}

TEST(TransformVersion, EveryChangeOfATransformTakesANewOneAndOnlyAChange) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&, SceneObject& other)> change;
    bool changes;
  };
  // Every case starts from local position (1, 2, 3), rotation 10 about z and scale (0, 1, 1),
  // under p at x = 5. In the zero case the position is set to what it already is, so only the
  // scale's x going from 0 to -0 can count; the two compare equal with ==, yet a new version is
  // expected. Under q a kept world pose of (6, 2, 3) needs the local position (6, -3, 3), so that
  // counts as a change as well.
  const std::vector<Case> cases = {
      {"local position", [](SceneObject& o, SceneObject&) { o.set_local_position({1, 2, 4}); }, true},
      {"same local position", [](SceneObject& o, SceneObject&) { o.set_local_position({1, 2, 3}); }, false},
      {"zero changing sign", [](SceneObject& o, SceneObject&) { o.set_local_position({1, 2, 3}); o.set_local_scale({-0.0f, 1, 1}); }, true},
      {"local euler", [](SceneObject& o, SceneObject&) { o.set_local_euler({0, 0, 30}); }, true},
      {"same local euler", [](SceneObject& o, SceneObject&) { o.set_local_euler({0, 0, 10}); }, false},
      {"local scale", [](SceneObject& o, SceneObject&) { o.set_local_scale({2, 1, 1}); }, true},
      {"same local scale", [](SceneObject& o, SceneObject&) { o.set_local_scale({0, 1, 1}); }, false},
      {"world position", [](SceneObject& o, SceneObject&) { o.set_world_position({0, 0, 0}); }, true},
      {"world euler", [](SceneObject& o, SceneObject&) { o.set_world_euler({0, 0, 90}); }, true},
      {"parent, keeping the local pose", [](SceneObject& o, SceneObject& p) { o.set_parent(&p, false); }, true},
      {"parent, keeping the world pose", [](SceneObject& o, SceneObject& p) { o.set_parent(&p, true); }, true},
      {"the same parent", [](SceneObject& o, SceneObject&) { o.set_parent(o.parent(), true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so that no change carries over into the next starting pose.
    TestWorld w;
    w.load(R"({"objects": [
      {"id": "p", "position": [5, 0, 0], "children": [{"id": "o", "position": [1, 2, 3], "rotation": 10, "scale": [0, 1, 1]}]},
      {"id": "q", "position": [0, 5, 0]}]})");
    SceneObject& o = w.object("o");
    const auto before = o.transform_version();
    const auto chain_before = o.chain_version();
    c.change(o, w.object("q"));
    // Versions are compared only for being different; how far they move is not fixed by this test.
    // The chain version has to follow the object's own changes too, not just those of its
    // ancestors.
    EXPECT_EQ(o.transform_version() != before, c.changes);
    EXPECT_EQ(o.chain_version() != chain_before, c.changes);
  }
}

TEST(TransformVersion, AChildsChainVersionChangesWithAnyAncestor) {
  TestWorld w;
  w.load(R"({"objects": [
    {"id": "top", "children": [{"id": "mid", "children": [{"id": "leaf"}]}]}, {"id": "other"}]})");
  SceneObject& leaf = w.object("leaf");
  auto last = leaf.chain_version();
  // Each call compares with the version seen by the call before and then stores the new one, so it
  // covers only the steps in between. Leaving out a call would let an earlier change count for a
  // later step.
  auto changed = [&] {
    const auto now = leaf.chain_version();
    const bool yes = now != last;
    last = now;
    return yes;
  };
  w.object("top").set_local_scale({2, 2, 2});
  EXPECT_TRUE(changed());
  w.object("mid").set_world_euler({0, 0, 45});
  EXPECT_TRUE(changed());
  w.object("other").set_local_position({9, 9, 9});
  EXPECT_FALSE(changed()) << "an unrelated object";
  // Keeps mid's local position of zero, so mid and leaf land on other at (9, 9, 9). From here on
  // leaf's chain runs through other and no longer through top.
  w.object("mid").set_parent(&w.object("other"), false);
  EXPECT_TRUE(changed());
  w.object("top").set_local_position({1, 1, 1});
  EXPECT_FALSE(changed()) << "no longer an ancestor";
  const Vec3 at = leaf.world_position();
  // Under top, which has just moved to (1, 1, 1), x would be 1; the 9 confirms that the pose
  // follows the new parent.
  EXPECT_FLOAT_EQ(at.x, 9);
}

}  // namespace
}  // namespace taxi_test
