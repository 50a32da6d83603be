// The physical car: a frame on two wheel joints with motor and suspension,
// masses that stay set, and the stops along the road reached by the car's
// probe objects.

#include <gtest/gtest.h>

#include <string>

#include "platform/object/engine.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/wheel_joint.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// A frame on two wheels, standing on a long static road, with two probes and
// two stops ahead.
std::string car_scene(float motor_speed, bool with_stops = false) {
  // std::to_string writes plain decimals such as -720.000000, which is a valid JSON number.
  const std::string speed = std::to_string(motor_speed);
  // Left without braces, because the same text starts both wheel joints and each adds its own
  // connected body and anchor.
  const std::string joint = R"("type": "WheelJoint", "use_motor": true, "motor_speed": )" + speed +
                            R"(, "max_motor_torque": 200, "frequency": 4, "damping_ratio": 0.7)";
  std::string stops;
  if (with_stops) {
    // Starts with a comma because it follows the car in the object list; without stops the string
    // stays empty and the list ends at the car.
    stops = R"(,
    {"id": "stop1", "name": "Stop1", "position": [6, 0, 0], "components": [
      {"type": "PhysicsBox", "size": [0.5, 3], "is_trigger": true},
      {"type": "TouchLog", "only": "FrontProbe", "disable_other": true}]},
    {"id": "stop2", "name": "Stop2", "position": [9, 0, 0], "components": [
      {"type": "PhysicsBox", "size": [0.5, 3], "is_trigger": true},
      {"type": "TouchLog", "only": "BackProbe", "disable_other": true}]})";
  }
  // The top of the road is at -2 + 0.5 = -1.5. A wheel of radius 0.45 therefore rests with its
  // centre at -1.05, a little below its starting height of -0.8, so the car first drops by 0.25.
  // The joint anchors match the wheels' starting positions relative to the frame.
  return R"({"objects": [
    {"id": "road", "name": "Road", "position": [0, -2, 0], "components": [
      {"type": "PhysicsBox", "size": [400, 1], "friction": 1}]},
    {"id": "car", "name": "Car", "children": [
      {"id": "frame", "name": "Frame", "components": [
        {"type": "PhysicsBody"},
        {"type": "PhysicsBox", "size": [3, 0.6]},
        {)" + joint + R"(, "connected_body": "front", "anchor": [1, -0.8]},
        {)" + joint + R"(, "connected_body": "back", "anchor": [-1, -0.8]}],
       "children": [
        {"id": "fprobe", "name": "FrontProbe", "position": [1.4, 0, 0],
         "components": [{"type": "PhysicsBox", "size": [0.2, 0.2], "is_trigger": true}]},
        {"id": "bprobe", "name": "BackProbe", "position": [-1.4, 0, 0],
         "components": [{"type": "PhysicsBox", "size": [0.2, 0.2], "is_trigger": true}]}]},
      {"id": "front", "name": "FrontWheel", "position": [1, -0.8, 0], "components": [
        {"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.45, "friction": 1}]},
      {"id": "back", "name": "BackWheel", "position": [-1, -0.8, 0], "components": [
        {"type": "PhysicsBody"}, {"type": "PhysicsCircle", "radius": 0.45, "friction": 1}]}]})" +
         stops + "]}";
}

// Follows the frame and not the car object, because the bodies sit on the frame and the wheels
// while their common parent has none.
float frame_x(TestWorld& w) { return w.object("frame").world_position().x; }

// A negative motor speed drives towards positive x and a positive one towards negative x.
TEST(Car, MotorSpeedSignPicksTheDirectionAndTheCarCoastsWithTheMotorOff) {
  struct Case {
    float speed;
    float direction;
  };
  for (const Case c : {Case{-720, 1}, Case{720, -1}}) {
    SCOPED_TRACE(c.speed);
    auto w = touch_world();
    w->load(car_scene(c.speed));
    w->seconds(2.0);
    // Multiplying by the direction makes forward travel positive in both cases, so the same limits
    // serve both.
    const float driven = frame_x(*w) * c.direction;
    EXPECT_GT(driven, 1.0f);
    // The wheels sit on the road, the frame above them.
    EXPECT_NEAR(w->object("front").world_position().y, -1.05f, 0.1f);
    EXPECT_GT(w->object("frame").world_position().y, w->object("front").world_position().y);
    EXPECT_GT(w->component<engine::PhysicsBody>("frame").velocity.x * c.direction, 0.5f);

    // Both joints have to be switched off, since one running motor would go on driving the car.
    for (auto* j : w->object("frame").get_all<engine::WheelJoint>()) j->set_use_motor(false);
    const float at_release = frame_x(*w) * c.direction;
    w->seconds(0.3);
    const float coasted = frame_x(*w) * c.direction - at_release;
    // At the speed of at least 0.5 checked above, 0.3 s would cover 0.15 without braking, so the
    // limit of 0.1 allows for some loss but not for locked wheels.
    EXPECT_GT(coasted, 0.1f) << "rolls on freely";
    auto* ph = engine::physics(w->engine());
    // Asks the physics side for the joint's state, not the component for its own flag.
    EXPECT_FALSE(ph->joint_state(*w->object("frame").get<engine::WheelJoint>())->motor_enabled);
  }
}

TEST(Car, MotorChangesReachTheJointEveryStep) {
  auto w = touch_world();
  w->load(car_scene(0));
  auto& joint = *w->object("frame").get<engine::WheelJoint>();
  auto* ph = engine::physics(w->engine());
  // Runs one step first, so that the changes below have to reach a joint that is already in use.
  w->frames(1);
  joint.set_motor({-90.0f, 55.0f});
  joint.set_use_motor(false);
  w->frames(1);
  auto s = ph->joint_state(joint);
  // The state may be absent, so this is asserted before it is dereferenced.
  ASSERT_TRUE(s);
  // The component takes degrees per second: -90 is minus half of pi.
  EXPECT_NEAR(s->motor_speed, -1.5707963f, 1e-5);  // radians per second
  EXPECT_FLOAT_EQ(s->max_motor_torque, 55.0f);
  EXPECT_FALSE(s->motor_enabled);
}

// The body starts with its sole collider disabled, so the mass is set while no shape could supply
// one, and it must outlast the shapes that come later.
TEST(Car, MassesSetBeforeCollidersAreEnabledStayAndInertiaScales) {
  auto w = touch_world();
  w->load(R"({"objects": [{"id": "frame", "components": [
    {"type": "PhysicsBody", "gravity_scale": 0},
    {"type": "PhysicsBox", "size": [3, 1], "offset": [1, 0], "enabled": false}]}]})");
  auto& body = w->component<engine::PhysicsBody>("frame");
  auto* ph = engine::physics(w->engine());
  body.set_mass(10);
  w->frames(1);
  EXPECT_FLOAT_EQ(*ph->mass_of(body), 10.0f);
  w->object("frame").get<engine::PhysicsBox>()->set_enabled(true);
  w->frames(1);
  EXPECT_FLOAT_EQ(*ph->mass_of(body), 10.0f);
  // The one solid box is offset by 1 in x, and the centre of mass goes with it.
  EXPECT_NEAR(ph->center_of_mass_of(body)->x, 1.0f, 1e-5);
  // A box of width 3 and height 1 has inertia m * (w² + h²) / 12 about its centre, here 10 * 10 /
  // 12, about 8.33. It is scaled to the mass that was set, not to one derived from the shape's
  // area.
  EXPECT_NEAR(*ph->rotational_inertia_of(body), 10.0f * (9.0f + 1.0f) / 12.0f, 1e-3);
  // Another solid shape moves the centre of mass; the mass stays.
  auto& more = w->object("frame").add<engine::PhysicsBox>();
  // Mirrors the first box, so two equal shapes at 1 and -1 put the centre of mass at 0.
  more.set_offset({-1, 0});
  more.set_size({3, 1});
  // A trigger adds nothing.
  auto& probe = w->object("frame").add<engine::PhysicsCircle>();
  probe.set_radius(2);
  probe.set_trigger(true);
  w->frames(1);
  EXPECT_FLOAT_EQ(*ph->mass_of(body), 10.0f);
  EXPECT_NEAR(ph->center_of_mass_of(body)->x, 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(w->object("frame").world_position().y, 0.0f) << "gravity scale 0 stays";
}

TEST(Car, SuspensionFollowsMassesAndMovingAnAnchorRemakesTheJoint) {
  auto w = touch_world();
  w->load(car_scene(-360));
  auto& joint = *w->object("frame").get<engine::WheelJoint>();
  auto* ph = engine::physics(w->engine());
  w->frames(1);
  // Takes a copy, so the values can be compared with the later states.
  const auto before = *ph->joint_state(joint);
  EXPECT_NEAR(before.local_anchor_a.x, 1.0f, 1e-5);
  // The suspension moves along the frame's own y axis.
  EXPECT_NEAR(before.local_axis_a.y, 1.0f, 1e-5);

  w->component<engine::PhysicsBody>("front").set_mass(4);
  w->frames(1);
  const auto heavier = *ph->joint_state(joint);
  // The spring is set by frequency, so a heavier wheel needs a stiffer spring to swing at the same
  // rate.
  EXPECT_GT(heavier.stiffness, before.stiffness * 1.5f);
  // An unchanged generation means that the joint was updated in place and not made again.
  EXPECT_EQ(heavier.generation, before.generation);

  joint.set_anchor({1.2f, -0.8f});
  w->object("car").set_local_scale({2, 2, 1});
  w->frames(1);
  const auto moved = *ph->joint_state(joint);
  // A moved anchor does need a new joint, which shows as a higher generation.
  EXPECT_GT(moved.generation, before.generation);
  // The parent's scale of 2 turns the anchor's 1.2 into 2.4.
  EXPECT_NEAR(moved.local_anchor_a.x, 2.4f, 1e-4) << "the anchor follows the frame's scale";
  EXPECT_TRUE(moved.motor_enabled);
  // The new joint has to receive the motor settings again; -360 degrees per second is minus two
  // pi.
  EXPECT_NEAR(moved.motor_speed, -6.2831853f, 1e-4);
  // The masses did not change with the scale, so the stiffness matches the earlier value within
  // 0.1 percent.
  EXPECT_NEAR(moved.stiffness, heavier.stiffness, heavier.stiffness * 1e-3) << "suspension kept";
}

TEST(Car, EachProbeReachesItsStopOnce) {
  auto w = touch_world();
  w->load(car_scene(-720, true));
  w->seconds(8.0);
  // The back probe trails the frame by 1.4, so at 11 it is at 9.6, beyond the second stop, which
  // ends at 9.25.
  EXPECT_GT(frame_x(*w), 11.0f) << "drove past both stops";
  // The back probe also crosses Stop1, and the frame and wheels cross both stops, but a stop logs
  // just the object named in its only field.
  EXPECT_EQ(w->take_log(), (Lines{"Stop1 entered 2d FrontProbe", "Stop2 entered 2d BackProbe"}));
  // disable_other switches off the collider that touched the stop, here the box of the front
  // probe, so it cannot enter again.
  EXPECT_FALSE(w->object("fprobe").get<engine::PhysicsBox>()->is_enabled());
  EXPECT_TRUE(w->errors().empty());
}

}  // namespace
}  // namespace taxi_test
