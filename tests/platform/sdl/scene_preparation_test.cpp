// While a "next" tap or the loading screen waits before the next scene loads,
// the window gets that scene ready: its sprites are rasterised at the sizes
// it draws them, so that its first frame is shown at once from rasters made
// before, and nothing of the scene is built before its load.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flow/loading_manager.h"
#include "flow/nxtbtn.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace taxi_test {
namespace {

std::string sprite(const std::string& id, const std::string& name, const std::string& sprite_name,
                   const std::string& extra) {
  return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", )" + extra +
         R"(, "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite_name + R"("}]})";
}

std::string scene(const std::string& objects) { return R"({"objects": [)" + camera_json() + "," + objects + "]}"; }

// A scene shown in the window (rasters made on workers) with two ways on to
// the garage after a wait, and one back to another scene at once.
struct WaitBeforeTheGarage {
  TestWorld world;
  std::unique_ptr<engine::sdl::OffscreenTarget> target;
  bool shown = false;

  WaitBeforeTheGarage() {
    target = background_target(world);
    // A canvas picture from a prefab, its sprite written over by the instance.
    world.add_prefab("picture", R"({"id": "picture", "name": "Picture", "components": [
        {"type": "UiRect", "size": [160, 120]}, {"type": "UiImage", "sprite": "red_square"}]})");
    world.add_scene("Garage", scene(sprite("bar", "Bar", "green_bar", R"("position": [-4, 2, 0], "scale": [1.5, 1.5, 1])") +
                                    "," + sprite("blue", "Blue", "blue_square", R"("position": [3, 0, 0])") + "," +
                                    sprite("turned", "Turned", "blue_square", R"("position": [0, -3, 0], "rotation": 30)") +
                                    R"(, {"id": "arrived", "name": "Arrived", "components": [{"type": "Probe"}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"prefab": "picture", "id": "pic", "position": [-300, -300],
           "overrides": {"picture": {"UiImage": {"sprite": "green_bar"}}}}]})"));
    world.add_scene("Other", scene(sprite("red", "Red", "red_square", R"("position": [0, 0, 0])")));
    world.load(scene(sprite("red", "Red", "red_square", R"("position": [0, 0, 0])") + R"(,
        {"id": "next", "name": "Next", "components": [{"type": "nxtbtn", "scene_name": "Garage"}]},
        {"id": "back", "name": "Back", "components": [{"type": "nxtbtn", "scene_name": "Other"}]},
        {"id": "loading", "name": "Loading", "components": [{"type": "LoadingManager"}]})"),
               "Here");
    for (int i = 0; i < 5 && !shown; ++i) {
      target->finish_rasters();
      frame();
    }
  }
  void frame() {
    world.frames(1);
    shown = target->draw();
  }
  engine::sdl::Rgba at(int x, int y) const { return target->pixel(x, y); }
  bool garage_built() {
    for (const std::string& line : world.log().lines()) {
      if (line.find("created Arrived") != std::string::npos) return true;
    }
    return world.engine().find_active("Arrived") != nullptr;
  }
};

struct WayOn {
  const char* what;
  const char* object;
  const char* action;
};

TEST(ScenePreparation, TheNextScenesFirstFrameIsShownAtOnceFromRastersMadeDuringTheWait) {
  for (const WayOn& way : {WayOn{"the next button", "next", "nxt_btn"}, WayOn{"the loading screen", "loading", "ShowLoading"}}) {
    SCOPED_TRACE(way.what);
    WaitBeforeTheGarage d;
    ASSERT_TRUE(d.shown);
    const std::size_t here_bytes = d.target->sprite_bytes();
    engine::SceneObject& caller = d.world.object(way.object);
    engine::Component* c = way.object == std::string("next") ? static_cast<engine::Component*>(caller.get<nxtbtn>())
                                                             : caller.get<LoadingManager>();
    d.world.engine().call_action(*c, way.action);
    std::size_t waiting_bytes = 0, misses = 0, bakes = 0;
    for (int frame = 0; frame < 200 && d.world.engine().scene_name() == "Here"; ++frame) {
      // Nothing of the garage is built while it is got ready.
      ASSERT_FALSE(d.garage_built()) << "frame " << frame << " of the wait";
      d.target->finish_rasters();
      waiting_bytes = d.target->sprite_bytes();
      misses = d.target->raster_misses();
      bakes = d.target->poses_baked();
      d.frame();
    }
    ASSERT_EQ(d.world.engine().scene_name(), "Garage");
    EXPECT_TRUE(d.garage_built());
    // Its rasters were made while the scene before still showed...
    EXPECT_GT(waiting_bytes, here_bytes);
    // ...so its first frame is shown, asked for no raster it did not find
    // and baked no turned pose.
    EXPECT_TRUE(d.shown);
    EXPECT_EQ(d.target->raster_misses(), misses);
    EXPECT_EQ(d.target->poses_baked(), bakes);
    EXPECT_TRUE(near(d.at(960 + 300, 540), kBlue, kOpaque));
    EXPECT_TRUE(near(d.at(960 - 300, 540 + 300), kGreen, kOpaque));  // the canvas picture
    EXPECT_TRUE(near(d.at(960, 540 + 300), kBlue, kOpaque));         // the turned square, baked during the wait
  }
}

TEST(ScenePreparation, WhatWasMadeForASceneNeverEnteredIsDropped) {
  WaitBeforeTheGarage d;
  ASSERT_TRUE(d.shown);
  const std::size_t here_bytes = d.target->sprite_bytes();
  d.world.engine().call_action(d.world.component<nxtbtn>("next"), "nxt_btn");
  for (int frame = 0; frame < 30; ++frame) {
    d.target->finish_rasters();
    d.frame();
  }
  ASSERT_GT(d.target->sprite_bytes(), here_bytes);
  // Back before the garage came: the scene shown draws only the red square.
  d.world.engine().call_action(d.world.component<nxtbtn>("back"), "back_btn");
  for (int frame = 0; frame < 5; ++frame) {
    d.target->finish_rasters();
    d.frame();
  }
  ASSERT_EQ(d.world.engine().scene_name(), "Other");
  EXPECT_TRUE(d.shown);
  EXPECT_EQ(d.world.engine().expected_scene(), "");
  EXPECT_LE(d.target->sprite_bytes(), here_bytes);
  EXPECT_FALSE(d.garage_built());
  EXPECT_TRUE(near(d.at(960, 540), kRed, kOpaque));
}

}  // namespace
}  // namespace taxi_test
