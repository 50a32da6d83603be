// A drawn card or panel (a UI image on a canvas) takes the presses of what
// lies behind it, through the engine loop and the scripted pointer: nothing
// behind it answers, while what is drawn in front of it (its buttons, a tool
// on it) still does, and pictures that show nothing let the press through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/render/frame_list.h"
#include "platform/ui/ui_image.h"
#include "platform/view/sprite_assets.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

using Lines = std::vector<std::string>;

// The camera puts one world unit on 108 reference pixels (size 5). A tool at
// the centre that squishes and follows the finger; in front of it, on a canvas,
// a 400 px square panel whose image is `image` and which holds a button.
std::unique_ptr<TestWorld> panel_over_tool(const std::string& image, const std::string& more = "") {
  auto w = touch_world();
  w->engine().service<engine::SpriteAssets>()->add("sq", {100, 100, {0.5f, 0.5f}, 100});
  w->engine().service<engine::SpriteAssets>()->add("ui/hand", {100, 100, {0.5f, 0.5f}, 100});
  w->load(R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "counter", "name": "Counter", "components": [{"type": "Probe"}]},
    {"id": "tool", "name": "Tool", "components": [{"type": "SpriteRenderer", "sprite": "sq"}, {"type": "BoxCollider"},
      {"type": "PressAnswer", "squish": [1.2, 0.8]}, {"type": "TouchLog", "follow": true}]},
    {"id": "canvas", "components": [{"type": "Canvas", "sorting_layer": "layer1"}], "children": [
      {"id": "panel", "name": "Panel", "components": [{"type": "UiRect", "size": [400, 400]}, )" +
          image + R"(], "children": [
        {"id": "ok", "name": "Ok", "position": [150, 150, 0], "components": [{"type": "UiRect", "size": [80, 80]},
          {"type": "UiButton",
           "on_click": [{"object": "counter", "component": "Probe", "action": "count_to", "arg": 1}]}]}]}]})" +
          more + "]}");
  w->frames(1);
  w->take_log();
  return w;
}

// The world point of a canvas pixel offset from the screen's centre.
std::string at_pixel(float x, float y) {
  const float k = 10.0f / 1080.0f;
  return "[" + std::to_string(x * k) + ", " + std::to_string(y * k) + "]";
}

std::string pressed_at(TestWorld& w, engine::Vec2 at) {
  engine::SceneObject* hit = engine::pointer(w.engine()).hit_test(w.engine(), at);
  return hit ? hit->name() : "nothing";
}

TEST(Covers, ADrawnPanelKeepsThePressFromWhatLiesBehindIt) {
  struct Case {
    const char* what;
    std::string image;
    bool blocks;
    bool hide_panel = false;
    bool disable_image = false;
  };
  const Case cases[] = {
      {"a plain coloured rectangle", R"({"type": "UiImage", "color": [0.2, 0.2, 0.3, 0.6]})", true},
      {"a picture", R"({"type": "UiImage", "sprite": "sq"})", true},
      {"a partly filled bar", R"({"type": "UiImage", "fill_method": "horizontal", "fill_amount": 0.3})", true},
      {"a see-through tint", R"({"type": "UiImage", "sprite": "sq", "color": [1, 1, 1, 0]})", false},
      {"an empty fill", R"({"type": "UiImage", "fill_method": "vertical", "fill_amount": 0})", false},
      {"a guiding hand, pointing at what to press", R"({"type": "UiImage", "sprite": "ui/hand"})", false},
      {"a hidden panel", R"({"type": "UiImage"})", false, true},
      {"a disabled image", R"({"type": "UiImage"})", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = panel_over_tool(c.image);
    if (c.hide_panel) w->object("panel").set_active(false);
    if (c.disable_image) w->component<engine::UiImage>("panel").set_enabled(false);
    EXPECT_EQ(pressed_at(*w, {0.0f, 0.0f}), c.blocks ? "Panel" : "Tool");
    script(*w, R"({"events": [{"time": 0.1, "pointer": "down", "world": [0.1, 0.1]},
                              {"time": 0.2, "pointer": "move", "world": [1.1, 0.6]},
                              {"time": 0.3, "pointer": "up"}]})");
    w->seconds(0.15);
    const engine::Vec3 scale = w->object("tool").local_scale();
    EXPECT_EQ(scale.x != 1.0f, !c.blocks) << "the squish of the press";
    w->seconds(0.25);
    const engine::Vec3 at = w->object("tool").world_position();
    EXPECT_EQ(at.x != 0.0f || at.y != 0.0f, !c.blocks) << "the drag";
    EXPECT_EQ(w->take_log(), c.blocks ? Lines{} : (Lines{"Tool pressed", "Tool released"}));
  }
}

TEST(Covers, WhatIsDrawnInFrontOfAPanelStillTakesThePress) {
  // A second tool drawn on the UI layer, in front of the layer1 canvas, lying on the panel's lower left.
  auto w = panel_over_tool(R"({"type": "UiImage"})", R"(,
    {"id": "front", "name": "Front", "position": [-1, -1, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "sq", "sorting_layer": "UI"}, {"type": "BoxCollider"},
      {"type": "TouchLog"}]})");
  EXPECT_EQ(pressed_at(*w, {-1.0f, -1.0f}), "Front");
  EXPECT_EQ(pressed_at(*w, {0.0f, 0.0f}), "Panel");
  EXPECT_EQ(pressed_at(*w, {3.0f, 3.0f}), "nothing") << "outside the panel";
  script(*w, R"({"events": [{"time": 0.1, "pointer": "down", "object": "Ok"}, {"time": 0.2, "pointer": "up"},
                            {"time": 0.3, "pointer": "down", "object": "Front"}, {"time": 0.4, "pointer": "up"}]})");
  w->seconds(0.5);
  EXPECT_EQ(w->take_log(), (Lines{"count Counter 1", "Front pressed", "Front released"}))
      << "the panel's button clicks, the tool on it is pressed";
}

TEST(Covers, APictureInsideAScrollViewLeavesTheViewToDrag) {
  auto w = touch_world();
  w->load(R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"id": "behind", "name": "Behind", "position": [2.78, 0, 0],
     "components": [{"type": "BoxCollider", "size": [1, 6, 1]}, {"type": "TouchLog"}]},
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "view", "name": "View", "position": [300, 0, 0], "components": [
        {"type": "UiRect", "size": [400, 300]}, {"type": "ScrollView", "content": "content"}],
       "children": [
        {"id": "content", "name": "Content", "position": [0, -300, 0],
         "components": [{"type": "UiRect", "size": [400, 900]}, {"type": "UiImage"}],
         "children": [
          {"id": "part", "name": "Part", "position": [0, 400, 0], "components": [
            {"type": "BoxCollider", "size": [100, 100, 1]}, {"type": "TouchLog"}]}]}]}]}]})");
  w->frames(1);
  w->take_log();
  EXPECT_EQ(pressed_at(*w, {2.78f, 0.0f}), "View") << "the content's picture is the view's to drag";
  EXPECT_EQ(pressed_at(*w, {2.78f, 1.0f}), "Part");
  EXPECT_EQ(pressed_at(*w, {2.78f, -2.0f}), "Behind") << "the picture is cut off by the view";
  script(*w, R"({"events": [
    {"time": 0.1, "pointer": "down", "world": )" + at_pixel(300, -100) + R"(},
    {"time": 0.2, "pointer": "move", "world": )" + at_pixel(300, 0) + R"(},
    {"time": 0.3, "pointer": "up"}]})");
  w->seconds(0.4);
  EXPECT_NEAR(w->object("content").local_position().y, -200.0f, 0.05f);
  EXPECT_EQ(w->take_log(), Lines{}) << "nothing behind the view heard the press";
}

}  // namespace
}  // namespace taxi_test
