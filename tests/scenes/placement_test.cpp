// Per-car placement and the scale-in tween that plays each time an object is shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scenes/glide_scale_helper.h"
#include "scenes/selection_scene.h"
#include "tests/scenes/fixtures.h"
#include "tests/support/test_world.h"

namespace taxi_test {
namespace {

// Checks two components that set an object's transform. PositionControl uses the static
// SelectionScene::carvalue as an index into listofpos, so tests set it before loading; entry i
// here is (1 + 0.5 * i, 2). GlideScaleHelper is driven by hiding and showing its object: hiding
// sets a small scale, showing starts the glide anew.
Json placed(Json obj) {
  return scene_with({object("sign", Json::array()),
                     object("placer", {{{"type", "PositionControl"}, {"obj", std::move(obj)},
                                        {"listofpos", vectors(9, 1.0f, 2.0f, 0.5f)}}})});
}

TEST(PositionControl, PlacesTheObjectForTheChosenCar) {
  TestWorld w;
  SelectionScene::carvalue = 4;
  Json s = placed("sign");
  // A start position that differs on every axis shows that z is replaced by 0 as well.
  s["objects"][0]["position"] = {7, 7, 3};
  w.load(s.dump());
  w.frames(1);
  EXPECT_EQ(w.object("sign").local_position(), (engine::Vec3{3.0f, 2.0f, 0.0f}));
}

TEST(PositionControl, WithoutAnObjectOrAnEntryNothingMoves) {
  {
    TestWorld w;
    // Index 12 is outside the nine entries too, yet without an object the list is not reported.
    SelectionScene::carvalue = 12;
    w.load(placed(nullptr).dump());
    w.frames(1);
    EXPECT_TRUE(w.errors().empty());
  }
  TestWorld w;
  // The entries run from 0 to 8, so 9 is the first missing one.
  SelectionScene::carvalue = 9;
  w.load(placed("sign").dump());
  w.frames(1);
  EXPECT_EQ(w.object("sign").local_position(), (engine::Vec3{}));
  ASSERT_EQ(w.errors().size(), 1u);
  EXPECT_THAT(w.errors()[0], ::testing::HasSubstr("listofpos[9] is missing"));
}

Json glider(const std::string& direction, Json end, float delay) {
  return scene_with({object("badge", {{{"type", "GlideScaleHelper"},
                                       {"toTransform", direction},
                                       {"EndPoint", std::move(end)},
                                       {"time", 1.0},
                                       {"delay", delay}}})});
}

float scale_x(TestWorld& w) { return w.object("badge").local_scale().x; }

TEST(GlideScaleHelper, ScaleToGrowsFromTheHiddenScaleEachTimeItIsShown) {
  TestWorld w;
  w.load(glider("ScaleTo", {1, 1, 0}, 0.5f).dump());
  w.seconds(2);
  EXPECT_FLOAT_EQ(scale_x(w), 1.0f);  // already at its end point
  w.object("badge").set_active(false);
  EXPECT_EQ(w.object("badge").local_scale(), (engine::Vec3{0.1f, 0.1f, 1.0f}));
  w.object("badge").set_active(true);
  w.seconds(0.4);
  EXPECT_FLOAT_EQ(scale_x(w), 0.1f);  // the delay
  // One second after showing, 0.5 s of it delay, the glide is halfway: 0.1 + 0.9 * 0.5 = 0.55.
  w.seconds(0.6);
  EXPECT_NEAR(scale_x(w), 0.55f, 0.02f);
  w.seconds(0.6);
  EXPECT_FLOAT_EQ(scale_x(w), 1.0f);
  // The end point has z 0, but only x and y are scaled.
  EXPECT_FLOAT_EQ(w.object("badge").local_scale().z, 1.0f);
}

TEST(GlideScaleHelper, ScaleFromJumpsToTheEndPointAndReturnsToItsShownScaleEachTime) {
  TestWorld w;
  w.load(glider("ScaleFrom", {2, 2, 9}, 0.0f).dump());
  w.seconds(1.5);
  EXPECT_FLOAT_EQ(scale_x(w), 1.0f);
  // Hidden at rest, and again in the middle of its glide.
  for (double shown_for : {1.5, 0.4}) {
    w.object("badge").set_active(false);
    EXPECT_FLOAT_EQ(scale_x(w), 0.1f);
    w.object("badge").set_active(true);
    w.frames(1);
    // One frame into a glide of 1 s from 2 to 1, the scale is still about 1.98.
    EXPECT_GT(scale_x(w), 1.9f);
    w.seconds(shown_for);
  }
  // Together with the last 0.4 s this passes the full glide time of 1 s.
  w.seconds(1.1);
  EXPECT_FLOAT_EQ(scale_x(w), 1.0f) << "not the hidden scale";
  EXPECT_FLOAT_EQ(w.object("badge").local_scale().z, 1.0f);
}

}  // namespace
}  // namespace taxi_test
