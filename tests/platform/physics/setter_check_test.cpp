// A physics field written directly, not through its setter, would go unseen
// by the change-driven sync: the check names the component, the object and
// the field, and has the physics look at it then; setters, the physics' own
// writes and references whose target went away are not reported.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/wheel_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

// The wheel sits at (0.6, -0.6), which is the joint's anchor seen from the car at the origin, so
// the joint starts without strain. The road's top is at -3 + 0.5 = -2.5 and the wheel's lowest
// point at -0.9, which leaves the car 1.6 units to fall; the motion test needs that fall.
constexpr const char* kScene = R"({"objects": [
  {"id": "road", "name": "Road", "position": [0, -3, 0], "components": [{"type": "PhysicsBox", "size": [40, 1]}]},
  {"id": "stop", "name": "Stop", "position": [4, 0, 0], "components": [
    {"type": "PhysicsBox", "size": [0.5, 3], "is_trigger": true}]},
  {"id": "ring", "name": "Ring", "position": [-4, 0, 0], "components": [
    {"type": "PhysicsCircle", "radius": 0.5, "is_trigger": true}]},
  {"id": "plate", "name": "Plate", "position": [-6, 0, 0], "components": [
    {"type": "PhysicsPolygon", "points": [[0, 0], [1, 0], [0, 1]], "is_trigger": true}]},
  {"id": "tool", "name": "Tool", "position": [8, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"id": "car", "name": "Car", "components": [
    {"type": "PhysicsBody", "mass": 2},
    {"type": "PhysicsBox", "size": [2, 0.8]},
    {"type": "WheelJoint", "connected_body": "wheel", "anchor": [0.6, -0.6], "use_motor": true,
     "motor_speed": -200, "frequency": 4}]},
  {"id": "wheel", "name": "Wheel", "position": [0.6, -0.6, 0], "components": [
    {"type": "PhysicsBody", "mass": 0.5}, {"type": "PhysicsCircle", "radius": 0.3}]}
]})";

// The check is turned on only once the scene is loaded, and two frames then let the physics take
// up the loaded fields. A test that writes a field and runs one more frame thus sees the effect of
// its own write.
std::unique_ptr<TestWorld> checked_world() {
  auto w = touch_world();
  w->load(kScene);
  engine::physics(w->engine())->check_setters(true);
  w->frames(2);
  return w;
}

// `kind`, `object` and `field` are the words the report must contain. `object` is the scene name
// ("Stop"), while `write` finds its target by id ("stop").
struct DirectWrite {
  const char* kind;
  const char* object;
  const char* field;
  std::function<void(TestWorld&)> write;
};

// Each case gets a fresh world, so the single error counted belongs to that one write.
TEST(SetterCheck, NamesTheComponentObjectAndFieldOfADirectWrite) {
  const std::vector<DirectWrite> cases = {
      {"PhysicsBox", "Stop", "size", [](TestWorld& w) { w.component<engine::PhysicsBox>("stop").size = {2, 2}; }},
      {"PhysicsBox", "Stop", "is_trigger",
       [](TestWorld& w) { w.component<engine::PhysicsBox>("stop").is_trigger = false; }},
      {"PhysicsBox", "Road", "friction", [](TestWorld& w) { w.component<engine::PhysicsBox>("road").friction = 0.1f; }},
      {"PhysicsCircle", "Ring", "radius",
       [](TestWorld& w) { w.component<engine::PhysicsCircle>("ring").radius = 0.9f; }},
      {"PhysicsCircle", "Ring", "offset",
       [](TestWorld& w) { w.component<engine::PhysicsCircle>("ring").offset = {0.5f, 0}; }},
      {"PhysicsPolygon", "Plate", "points",
       [](TestWorld& w) { w.component<engine::PhysicsPolygon>("plate").points.push_back({1, 1}); }},
      {"BoxCollider", "Tool", "center", [](TestWorld& w) { w.component<engine::BoxCollider>("tool").center = {1, 0, 0}; }},
      {"PhysicsBody", "Car", "mass", [](TestWorld& w) { w.component<engine::PhysicsBody>("car").mass = 5; }},
      {"PhysicsBody", "Car", "body_type",
       [](TestWorld& w) { w.component<engine::PhysicsBody>("car").body_type = engine::BodyType::Kinematic; }},
      {"WheelJoint", "Car", "motor_speed",
       [](TestWorld& w) { w.component<engine::WheelJoint>("car").motor_speed = 100; }},
      {"WheelJoint", "Car", "anchor", [](TestWorld& w) { w.component<engine::WheelJoint>("car").anchor = {0.5f, -0.6f}; }},
      {"WheelJoint", "Car", "damping_ratio",
       [](TestWorld& w) { w.component<engine::WheelJoint>("car").damping_ratio = 0.2f; }},
  };
  for (const DirectWrite& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "." + c.field);
    auto w = checked_world();
    // Loading and two checked frames must leave no error, or the count below would prove nothing.
    // The message calls front() only when the assertion fails, so it is not reached on an empty
    // list.
    ASSERT_TRUE(w->errors().empty()) << w->errors().front();
    c.write(*w);
    w->frames(1);
    const auto errors = w->errors();
    // This has to be an ASSERT: the next lines read errors[0], which does not exist when nothing
    // was reported.
    ASSERT_EQ(errors.size(), 1u);
    // For the first case the two searches look for "PhysicsBox on 'Stop'" and "field 'size' was
    // written directly".
    EXPECT_NE(errors[0].find(std::string(c.kind) + " on '" + c.object + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::string("field '") + c.field + "' was written directly"), std::string::npos)
        << errors[0];
    // Told once: the physics has looked at it and knows its new fields.
    w->frames(3);
    // Reading the errors does not clear them, so a count still at 1 means that three more frames
    // added no second report.
    EXPECT_EQ(w->errors().size(), 1u);
  }
}

// Being reported is not enough: after one frame the simulation itself must hold the new value, for
// a body as well as for a joint.
TEST(SetterCheck, TheCaughtWriteIsTakenUp) {
  auto w = checked_world();
  w->component<engine::PhysicsBody>("car").mass = 5;
  w->frames(1);
  // A body unknown to the physics gives 0 here and fails the comparison with 5 instead of stopping
  // the test.
  EXPECT_FLOAT_EQ(engine::physics(w->engine())->mass_of(w->component<engine::PhysicsBody>("car")).value_or(0), 5.0f);
  const auto joint = engine::physics(w->engine())->joint_state(w->component<engine::WheelJoint>("car"));
  ASSERT_TRUE(joint.has_value());
  w->component<engine::WheelJoint>("car").max_motor_torque = 7;
  w->frames(1);
  // The state is asked for again because `joint` is a copy taken before the torque was written.
  EXPECT_FLOAT_EQ(engine::physics(w->engine())->joint_state(w->component<engine::WheelJoint>("car"))->max_motor_torque,
                  7.0f);
}

// All the quiet kinds of change share one world, and the error list is looked at once at the end,
// so a false report from any step fails the test.
TEST(SetterCheck, SettersMotionAndGoneTargetsAreNotReported) {
  auto w = checked_world();
  auto& car = w->component<engine::PhysicsBody>("car");
  w->component<engine::PhysicsBox>("stop").set_size({1, 2});
  w->component<engine::PhysicsCircle>("ring").set_radius(0.7f);
  car.set_mass(3);
  w->component<engine::WheelJoint>("car").set_motor({-400, 500});
  w->frames(1);
  // The car falls and drives: the physics writes its velocities every step.
  w->object("tool").set_local_position({9, 1, 0});
  w->frames(30);
  // Proves that the physics did write to the body. With a velocity still at 0, an empty error list
  // would say nothing about the physics' own writes.
  EXPECT_NE(car.velocity.y, 0.0f);
  // The joint's wheel goes: its reference empties by itself.
  w->engine().destroy(w->object("wheel"));
  // The wheel was the joint's `connected_body`, so that field changes here with no setter called;
  // the frames give the check time to look at it.
  w->frames(5);
  EXPECT_TRUE(w->errors().empty()) << w->errors().front();
}

}  // namespace
}  // namespace taxi_test
