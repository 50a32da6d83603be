// A reference may pick the N-th component of its kind on an object, as a car
// frame's two wheel joints need.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/wheel_joint.h"
#include "scenes/car_wheel_handler.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

TEST(SceneData, AReferenceCanPickTheNthComponentOfItsKind) {
  TestWorld w;
  // Both joints are of one kind on one object, so only the index tells them apart. The opposite
  // anchors show which joint each reference reached: index 0 is the first listed, at x = 1, and
  // index 1 the second, at x = -1.
  w.load(R"({"objects": [
    {"id": "frame", "components": [{"type": "WheelJoint", "anchor": [1, 0]}, {"type": "WheelJoint", "anchor": [-1, 0]}]},
    {"id": "h", "components": [{"type": "CarWheelHandler",
      "frontwheel": {"object": "frame", "index": 0}, "backwheel": {"object": "frame", "index": 1}}]}]})");
  const auto& h = w.component<CarWheelHandler>("h");
  EXPECT_EQ(h.frontwheel->anchor, (engine::Vec2{1, 0}));
  EXPECT_EQ(h.backwheel->anchor, (engine::Vec2{-1, 0}));

  // Indexes count from zero, so with a single joint index 1 is already past the end. The other
  // reference has an index but no object to apply it to. Both must be reported, so the first
  // failure may not end the reading of the component.
  const auto problems = w.load_with_problems(R"({"objects": [
    {"id": "frame", "components": [{"type": "WheelJoint"}]},
    {"id": "h", "components": [{"type": "CarWheelHandler", "backwheel": {"object": "frame", "index": 1},
                                "frontwheel": {"index": 0}}]}]})");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_THAT(problems[0], ::testing::HasSubstr("CarWheelHandler.backwheel: object 'frame' has no WheelJoint number 1"));
  EXPECT_THAT(problems[1], ::testing::HasSubstr("CarWheelHandler.frontwheel: expected {\"object\": ID, \"index\": N}"));
}

}  // namespace
}  // namespace taxi_test
