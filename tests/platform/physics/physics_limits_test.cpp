// Sizes, radii, offsets, places and speeds that reach Box2D: the ones it
// cannot simulate (which once ended the game in its own assertions) are
// refused where the scene loads, naming the file, the object and the field,
// and the scene then runs; those at the limits load and simulate.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/object/engine.h"
#include "platform/physics/physics_shape.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using ::testing::HasSubstr;

// A dynamic box falling onto a static ground, plus the object under test.
std::string scene_with(const std::string& object) {
  return R"({"objects": [
    {"id": "ground", "position": [0, -3], "components": [{"type": "PhysicsBox", "size": [20, 1]}]},
    {"id": "crate", "components": [{"type": "PhysicsBody"}, {"type": "PhysicsBox", "size": [1, 1]}]},
    )" + object + "]}";
}

std::string body_with(const std::string& component) {
  return R"({"id": "odd", "position": [2, 0], "components": [{"type": "PhysicsBody"}, )" + component + "]}";
}

TEST(PhysicsLimits, NumbersBox2DCannotSimulateAreRefusedAndTheSceneRuns) {
  struct Case {
    std::string object;
    std::string says;
  };
  const Case cases[] = {
      {body_with(R"({"type": "PhysicsBox", "size": [1e19, 1]})"), "PhysicsBox.size: x: must be from 0.02 to 500, got 1e+19"},
      {body_with(R"({"type": "PhysicsBox", "size": [1, 3e38]})"), "PhysicsBox.size: y: must be from 0.02 to 500"},
      {body_with(R"({"type": "PhysicsBox", "size": [-3e38, 1]})"), "PhysicsBox.size: x: must be from 0.02 to 500"},
      {body_with(R"({"type": "PhysicsBox", "size": [0.001, 1]})"), "PhysicsBox.size: x: must be from 0.02 to 500, got 0.001"},
      {body_with(R"({"type": "PhysicsCircle", "radius": 3e38})"), "PhysicsCircle.radius: must be 0 or from 0.01 to 250"},
      {body_with(R"({"type": "PhysicsCircle", "radius": -1})"), "PhysicsCircle.radius: must be 0 or from 0.01 to 250, got -1"},
      {body_with(R"({"type": "PhysicsCircle", "radius": 1, "offset": [3e38, 0]})"),
       "PhysicsCircle.offset: x: must be from -5000 to 5000"},
      {body_with(R"({"type": "PhysicsPolygon", "points": [[0, 0], [1e30, 0], [0, 1]]})"),
       "PhysicsPolygon.points: entry 1: x: must be from -500 to 500"},
      {R"({"id": "odd", "components": [{"type": "BoxCollider", "size": [1, 1e20, 1]}]})",
       "BoxCollider.size: y: must be from 0.02 to 500"},
      {R"({"id": "odd", "components": [{"type": "BoxCollider", "center": [-1e10, 0, 0]}]})",
       "BoxCollider.center: x: must be from -5000 to 5000"},
      {R"({"id": "odd", "position": [3e38, 0], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsBox"}]})",
       "object 'odd': field 'position': each part must be from -5000 to 5000, got 3e+38"},
      {R"({"id": "odd", "position": [0, -2147483649]})", "field 'position': each part must be from -5000 to 5000"},
      {R"({"id": "odd", "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.5},
           {"type": "WheelJoint", "connected_body": "crate", "anchor": [0, 1e25]}]})",
       "WheelJoint.anchor: y: must be from -5000 to 5000"},
      {R"({"id": "odd", "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.5},
           {"type": "WheelJoint", "connected_body": "crate", "use_motor": true, "motor_speed": 3e38}]})",
       "WheelJoint.motor_speed: must be from -36000 to 36000"},
      // A negative friction mixes to no number; a huge damping holds a wheel for good.
      {body_with(R"({"type": "PhysicsBox", "friction": -1})"), "PhysicsBox.friction: must be from 0 to 100, got -1"},
      {body_with(R"({"type": "PhysicsCircle", "radius": 1, "bounciness": 3e38})"),
       "PhysicsCircle.bounciness: must be from 0 to 1"},
      {R"({"id": "odd", "components": [{"type": "PhysicsBody", "angular_damping": 1.2e29}, {"type": "PhysicsBox"}]})",
       "PhysicsBody.angular_damping: must be from 0 to 1000"},
      // A tool's boxes become its box collider's while it rests and while it is held.
      {R"({"id": "odd", "components": [{"type": "BoxCollider"}, {"type": "Drag", "box_size2": [3e38, 1]}]})",
       "Drag.box_size2: x: must be 0 or from 0.02 to 500, got 3e+38"},
      {R"({"id": "odd", "components": [{"type": "BoxCollider"}, {"type": "DragScript2", "box_center": [0, -1e19]}]})",
       "DragScript2.box_center: y: must be from -5000 to 5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    TestWorld w;
    const auto problems = w.load_with_problems(scene_with(c.object));
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr("scenes/Fixture.json: object 'odd': "));
    EXPECT_THAT(problems[0], HasSubstr(c.says));
    w.frames(120);  // falls, lands and rests: Box2D never sees the refused number
    EXPECT_LT(w.object("crate").world_position().y, -1.0f);
  }
}

TEST(PhysicsLimits, ShapesAtTheLimitsSimulate) {
  TestWorld w;
  w.load(scene_with(R"(
    {"id": "big", "position": [5000, -5000], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsBox", "size": [500, 500]}]},
    {"id": "small", "position": [-5000, 0], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.01}]},
    {"id": "round", "position": [0, 4000], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 250,
      "offset": [5000, -5000]}]},
    {"id": "chip", "position": [3, 0], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsBox", "size": [0.02, 0.02]}]},
    {"id": "wheel", "position": [-3, 0], "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.5},
      {"type": "WheelJoint", "connected_body": "crate", "use_motor": true, "motor_speed": -36000}]})"));
  std::map<std::string, float> start;
  for (const char* id : {"big", "small", "round", "chip"}) start[id] = w.object(id).world_position().y;
  w.frames(120);
  for (const auto& [id, y] : start) EXPECT_LT(w.object(id).world_position().y, y - 1.0f) << id << " did not fall";
}

// A small shape at the far end of the offsets from its body's origin: its
// inertia about the centre cancels out in floats, where Box2D's own mass sum
// asserted. The body falls, without turning.
TEST(PhysicsLimits, AShapeFarFromItsBodysOriginDoesNotStopTheGame) {
  TestWorld w;
  w.load(scene_with(R"(
    {"id": "far", "position": [0, 2], "scale": [2, 2], "components": [{"type": "PhysicsBody"},
      {"type": "PhysicsBox", "offset": [5000, -5000]}]},
    {"id": "chip", "components": [{"type": "PhysicsBody"}, {"type": "PhysicsBox", "size": [0.02, 0.02],
      "offset": [-5000, 5000]}]})"));
  const float start = w.object("far").world_position().y;
  w.frames(60);
  EXPECT_LT(w.object("far").world_position().y, start - 1.0f);
  EXPECT_LT(w.object("crate").world_position().y, -1.0f);
}

// A chain of scales can carry a shape the data placed inside the limits far
// beyond the world: it is left out at run time rather than handed to Box2D.
TEST(PhysicsLimits, AShapeScaledBeyondTheWorldIsLeftOut) {
  TestWorld w;
  std::string far = R"({"id": "inner", "position": [5000, 0],
    "components": [{"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 250}]})";
  for (int level = 0; level < 6; ++level) {
    far = R"({"id": "s)" + std::to_string(level) + R"(", "scale": [1000, 1000], "children": [)" + far + "]}";
  }
  w.load(scene_with(far));
  w.frames(60);
  EXPECT_LT(w.object("crate").world_position().y, -1.0f);
}

}  // namespace
}  // namespace taxi_test
