// The car build-up: sprites, places, colliders and the physical settings per
// car index; the wheel anchors through the scene's GetMotorValue; the customer
// index that each build-up advances; and the per-car suspension.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/object/scene_checker.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/wheel_joint.h"
#include "platform/view/sprite_renderer.h"
#include "scenes/get_motor_value.h"
#include "scenes/racing_scene.h"
#include "scenes/random_char.h"
#include "scenes/selection_scene.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// One name per car, indices 0 to 8, so a car's number can be read off the end of the sprite's
// name.
Json sprites(const std::string& prefix) { return ids(prefix, 9); }

// A car frame with its parts (hidden until the build-up), two wheel joints,
// the wheel set-up, the build-up, a shadow, a cover and three customers.
Json racing_scene(bool motor_first = true, bool freqflag = false) {
  // The frame's mass, gravity and 15 degree turn differ from what the build-up sets for most cars,
  // which lets a test tell a value that was set from one left alone.
  Json frame = object("frame", {{{"type", "PhysicsBody"}, {"mass", 3}, {"gravity_scale", 0.5}}}, false);
  frame["rotation"] = 15;
  frame["children"] = Json::array({
      object("body", {{{"type", "SpriteRenderer"}, {"sprite", "plain"}}}, false),
      object("tyre0", {{{"type", "SpriteRenderer"}, {"sprite", "plain"}}, {{"type", "PhysicsBody"}, {"mass", 4}}}, false),
      object("tyre1", {{{"type", "SpriteRenderer"}, {"sprite", "plain"}}, {{"type", "PhysicsBody"}, {"mass", 5}}}, false),
      object("logo", Json::array(), false),
      object("jf", {{{"type", "WheelJoint"}, {"connected_body", "tyre0"}, {"frequency", 4}, {"damping_ratio", 0.3}}}),
      object("jr", {{{"type", "WheelJoint"}, {"connected_body", "tyre1"}, {"frequency", 5}, {"damping_ratio", 0.4}}}),
  });
  // Entry i of `listoffreq` is (1 + 0.25 * i, 3): x is for the rear wheel, y for the front. The
  // joints are crossed in name only: `backwheel` is jr, `frontwheel` is jf.
  Json wheels = object("wheels", {{{"type", "GetMotorValue"},
                                   {"backwheel", "jr"},
                                   {"frontwheel", "jf"},
                                   {"freqflag", freqflag},
                                   {"listoffreq", vectors(9, 1.0f, 3.0f, 0.25f)}}});
  // The steps make entry i of each list differ from its neighbours in x, so a build-up that reads
  // the wrong car's entry fails the position and scale checks.
  Json racing = object("racing", {{{"type", "RacingScene"},
                                   {"listofCarparts", {"body", "tyre0", "tyre1", "logo", "frame"}},
                                   {"listofbody", sprites("body")},
                                   {"listoftyre0", sprites("front")},
                                   {"listoftyre1", sprites("rear")},
                                   {"listofposbody", vectors(9, 0.0f, 0.5f, 1.0f)},
                                   {"listofpostyre0", vectors(9, 1.5f, -0.5f, 0.1f)},
                                   {"listofpostyre1", vectors(9, -1.5f, -0.5f, 0.1f)},
                                   {"listofpostaxilogo", vectors(9, 0.0f, 1.0f, 0.01f)},
                                   {"listoflogoscale", vectors(9, 0.5f, 0.5f, 0.1f)},
                                   {"listoftaxiscale", vectors(9, 1.0f, 1.0f, 0.1f)},
                                   {"listofshadowpos", vectors(9, 0.0f, -1.0f, 0.2f)},
                                   {"listofshadowscale", vectors(9, 2.0f, 0.3f, 0.1f)},
                                   {"shadow", "shadow"},
                                   {"loadingObj", "cover"}}});
  Json s = scene_with({frame, object("shadow"), object("cover")});
  // Objects are created in list order, and the build-up needs the wheel set-up's joints while it
  // is being created. Swapping the two gives the failing scene that one test asks for.
  if (motor_first) {
    s["objects"].push_back(wheels);
    s["objects"].push_back(racing);
  } else {
    s["objects"].push_back(racing);
    s["objects"].push_back(wheels);
  }
  // All three customers start active, so the one left showing after a frame is the choice of
  // RandomChar.
  add_objects(s, "guest", 3);
  s["objects"].push_back(object("guests", {{{"type", "RandomChar"}, {"listofchar", ids("guest", 3)}}}));
  return s;
}

// What one car should look like after the build-up; `car` is also the index into the per-car
// lists.
struct CarRow {
  int car;
  float frame_mass, frame_gravity, tyre0_mass, tyre1_mass, frame_angle;
  bool shadow_shown;
};

// The rows cover the distinct settings. Cars 0, 2 and 3 get 1 for each mass and for gravity; 5 and
// 6 get heavier parts. Car 7 changes only the frame's mass and angle, keeping gravity 0.5 and
// tyres 4 and 5 from the scene. Car 2 alone hides its shadow.
TEST(RacingScene, DressesEachCarWithItsPhysicalSettings) {
  // Scene data: frame mass 3, gravity 0.5, tyres 4 and 5, frame turned 15 degrees.
  const std::vector<CarRow> rows = {
      {0, 1, 1, 1, 1, 15, true},    {2, 1, 1, 1, 1, 15, false},  {3, 1, 1, 1, 1, -90, true},
      {5, 10, 2, 11, 12, -90, true}, {6, 10, 2, 11, 12, -90, true}, {7, 10, 0.5f, 4, 5, 0, true},
  };
  for (const CarRow& row : rows) {
    SCOPED_TRACE("car " + std::to_string(row.car));
    TestWorld w;
    // Must be set before the load: the build-up runs while the scene is created, which is why the
    // checks below need no frame in between.
    SelectionScene::carvalue = row.car;
    w.load(racing_scene().dump());
    const float i = static_cast<float>(row.car);
    EXPECT_EQ(w.component<engine::PhysicsBody>("frame").mass, row.frame_mass);
    EXPECT_EQ(w.component<engine::PhysicsBody>("frame").gravity_scale, row.frame_gravity);
    EXPECT_EQ(w.component<engine::PhysicsBody>("tyre0").mass, row.tyre0_mass);
    EXPECT_EQ(w.component<engine::PhysicsBody>("tyre1").mass, row.tyre1_mass);
    // Angles are read back with a sign, -90 rather than 270, and through the stored rotation,
    // hence the tolerance.
    EXPECT_NEAR(w.object("frame").world_euler().z, row.frame_angle, 1e-3);
    EXPECT_EQ(w.object("shadow").is_active_self(), row.shadow_shown);
    // The shadow is placed even for the car that hides it: car 2 expects x = 0.4.
    EXPECT_EQ(w.object("shadow").local_position(), (engine::Vec3{0.2f * i, -1.0f, 0.0f}));

    EXPECT_EQ(w.component<engine::SpriteRenderer>("body").sprite, "body" + std::to_string(row.car));
    EXPECT_EQ(w.component<engine::SpriteRenderer>("tyre0").sprite, "front" + std::to_string(row.car));
    EXPECT_EQ(w.component<engine::SpriteRenderer>("tyre1").sprite, "rear" + std::to_string(row.car));
    EXPECT_EQ(w.object("body").local_position(), (engine::Vec3{i, 0.5f, 0.0f}));
    // The scale lists hold 2D vectors, so z ends at 0 rather than the usual 1. For car 5 the
    // logo's x is 0.5 + 5 * 0.1 = 1.
    EXPECT_EQ(w.object("logo").local_scale(), (engine::Vec3{0.5f + 0.1f * i, 0.5f, 0.0f}));
    EXPECT_EQ(w.object("frame").local_scale(), (engine::Vec3{1.0f + 0.1f * i, 1.0f, 0.0f}));
    // The tyre positions end up as joint anchors, `listofpostyre0` on the front joint and
    // `listofpostyre1` on the rear. For car 7 the front one is 1.5 + 0.7 = 2.2.
    EXPECT_EQ(w.component<engine::WheelJoint>("jf").anchor, (engine::Vec2{1.5f + 0.1f * i, -0.5f}));
    EXPECT_EQ(w.component<engine::WheelJoint>("jr").anchor, (engine::Vec2{-1.5f + 0.1f * i, -0.5f}));

    // The fixture gives the parts no colliders, so these were all added by the build-up.
    EXPECT_TRUE(w.object("body").has<engine::PhysicsPolygon>());
    EXPECT_TRUE(w.object("tyre0").has<engine::PhysicsCircle>());
    EXPECT_TRUE(w.object("tyre1").has<engine::PhysicsCircle>());
    EXPECT_TRUE(w.object("logo").has<engine::PhysicsPolygon>());
    const auto& box = w.component<engine::PhysicsBox>("frame");
    // One box for every car; unlike the positions, it does not come from a per-car list.
    EXPECT_EQ(box.offset, (engine::Vec2{4.299012f, -1.484314f}));
    EXPECT_EQ(box.size, (engine::Vec2{1.23193f, 2.259418f}));
    for (const char* part : {"body", "tyre0", "tyre1", "logo", "frame"}) {
      EXPECT_TRUE(w.object(part).is_active_self()) << part;
    }
    EXPECT_TRUE(w.errors().empty());
  }
}

TEST(RacingScene, UncoversTheSceneAfterThreeSeconds) {
  TestWorld w;
  w.load(racing_scene().dump());
  // 2.9 and then 3.1 seconds: the two checks stand on either side of the three-second wait.
  w.seconds(2.9);
  EXPECT_TRUE(w.object("cover").is_active_self());
  w.seconds(0.2);
  EXPECT_FALSE(w.object("cover").is_active_self());
}

TEST(RacingScene, EachBuildUpShowsTheNextCustomer) {
  TestWorld w;
  std::vector<int> shown;
  for (int visit = 0; visit < 4; ++visit) {
    // Loading again in the same world keeps the static counter, so each pass is the next visit of
    // one run.
    w.load(racing_scene().dump());
    w.frames(1);
    for (int g = 0; g < 3; ++g) {
      if (w.object("guest" + std::to_string(g)).is_active_self()) shown.push_back(g);
    }
    EXPECT_EQ(RandomChar::count, RacingScene::charvalue);
  }
  // The counter advances before a customer is chosen, so the first visit shows 1, not 0; after 2
  // it wraps to 0.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
  // A new run starts again with the first visit's customer.
  w.engine().registry().reset_shared_state();
  // Drops the lines of the four earlier visits, so the count below is of this load alone.
  w.take_log();
  w.load(racing_scene().dump());
  w.frames(1);
  const auto lines = w.take_log();
  EXPECT_THAT(lines, ::testing::Contains("car value here==0"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "char value ==1"), 2);  // build-up and customer
  EXPECT_TRUE(w.object("guest1").is_active_self());
}

TEST(RacingScene, WithoutAWheelSetUpCreatedFirstTheCarStaysHidden) {
  TestWorld w;
  w.load(racing_scene(false).dump());
  // Longer than the three-second wait, so a cover still showing means its routine never started.
  w.seconds(4);
  const auto errors = w.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("RacingScene on 'racing' (created)"));
  // Everything before the anchors was done; showing the car and the cover's routine were not.
  EXPECT_EQ(w.component<engine::PhysicsBody>("frame").mass, 1.0f);
  // The parts are shown after the anchors are set, so a failure there leaves the car hidden rather
  // than half built.
  EXPECT_FALSE(w.object("body").is_active_self());
  EXPECT_TRUE(w.object("cover").is_active_self());

  w.add_scene("Late", racing_scene(false).dump());
  // The body's sprite exists, so the only problem left is the order.
  std::filesystem::create_directories(w.project().assets_dir / "sprites");
  std::ofstream(w.project().assets_dir / "sprites" / "plain.svg") << R"(<svg width="10" height="10"></svg>)";
  // The checker reports the wrong order from the scene's data, before the scene is ever run.
  const auto problems = engine::check_scene(w.project(), w.engine().registry(), "Late");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], ::testing::HasSubstr("needs a GetMotorValue created before this RacingScene"));
  // The same objects with the wheel set-up first pass, which shows that the order alone was
  // refused.
  w.add_scene("Early", racing_scene(true).dump());
  EXPECT_TRUE(engine::check_scene(w.project(), w.engine().registry(), "Early").empty());
}

TEST(RacingScene, ACarWithoutEntriesStopsTheBuildUp) {
  TestWorld w;
  // The lists hold nine entries, 0 to 8, so 9 is the first index past their end.
  SelectionScene::carvalue = 9;  // no such car in any per-car list
  w.load(racing_scene().dump());
  w.seconds(4);
  // One error only: the build-up stops at the first list without an entry and does not go on to
  // name the others.
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_THAT(w.errors()[0], ::testing::HasSubstr("listofbody[9] is missing"));
  EXPECT_FALSE(w.object("frame").is_active_self());
}

TEST(GetMotorValue, SuspensionPerCarOnlyWithFreqflag) {
  {
    TestWorld w;
    SelectionScene::carvalue = 4;
    w.load(racing_scene(true, false).dump());
    EXPECT_THAT(w.take_log(), ::testing::Not(::testing::Contains("Suspension")));
    EXPECT_EQ(w.component<engine::WheelJoint>("jr").frequency, 5.0f);
    EXPECT_EQ(w.component<engine::WheelJoint>("jf").frequency, 4.0f);
    // The static references are set whether or not `freqflag` is on; the build-up depends on them
    // for the anchors.
    EXPECT_EQ(GetMotorValue::backweel.get(), &w.component<engine::WheelJoint>("jr"));
    EXPECT_EQ(GetMotorValue::frontweel.get(), &w.component<engine::WheelJoint>("jf"));
  }
  TestWorld w;
  SelectionScene::carvalue = 4;  // listoffreq[4] = (2, 3)
  w.load(racing_scene(true, true).dump());
  EXPECT_THAT(w.take_log(), ::testing::Contains("Suspension"));
  const auto& rear = w.component<engine::WheelJoint>("jr");
  const auto& front = w.component<engine::WheelJoint>("jf");
  // Only the frequencies come from the list; the damping ratios below are still those the scene
  // gave each joint.
  EXPECT_EQ(rear.frequency, 2.0f);
  EXPECT_EQ(front.frequency, 3.0f);
  EXPECT_FLOAT_EQ(rear.damping_ratio, 0.4f);
  EXPECT_FLOAT_EQ(front.damping_ratio, 0.3f);
  EXPECT_EQ(rear.suspension_angle, 90.0f);
}

TEST(GetMotorValue, ResetRunsBothMotorsBackwards) {
  TestWorld w;
  w.load(racing_scene().dump());
  // Reset is called by name on the instance that the load registered, so the scene must be loaded
  // first.
  w.engine().call_action(*GetMotorValue::instance, "Reset");
  for (const char* id : {"jr", "jf"}) {
    const auto& j = w.component<engine::WheelJoint>(id);
    EXPECT_TRUE(j.use_motor);
    // Both joints get the same negative speed and torque limit; the scene gives them no motor
    // settings of their own.
    EXPECT_EQ(j.motor_speed, -500.0f);
    EXPECT_EQ(j.max_motor_torque, 10000.0f);
  }
}

}  // namespace
}  // namespace taxi_test
