// The painter and the pointer read one frame list: what is drawn in front at
// a point is what a press there goes to, whichever way the order changes,
// and the painter draws the list the last frame ended with.

#include <gtest/gtest.h>

#include "platform/input/pointer_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/view/sprite_renderer.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace taxi_test {
namespace {

// A red button on one canvas and a blue tool sprite with a collider, overlapping at the centre.
constexpr const char* kOverlap = R"(
  {"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas", "sorting_layer": "Default", "order": 1}],
   "children": [{"id": "red", "name": "red", "components": [{"type": "UiRect", "size": [100, 100]},
                                                            {"type": "UiButton", "sprite": "red_square"}]}]},
  {"id": "blue", "name": "blue", "components": [{"type": "SpriteRenderer", "sprite": "blue_square", "order": 0},
                                                {"type": "BoxCollider"}]})";

// Which of the two is drawn at the centre, and which one a press there goes to.
void expect_front(Drawn& d, const std::string& front) {
  const bool red = front == "red";
  EXPECT_TRUE(near(d.at(960, 540), red ? kRed : kBlue, kOpaque)) << "drawn in front";
  engine::SceneObject* hit = engine::pointer(d.world.engine()).hit_test(d.world.engine(), {0.0f, 0.0f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), front) << "takes the press";
  // Headless, where nothing draws, the list holds the same entries.
  engine::FrameList headless;
  headless.build(d.world.engine(), nullptr);
  const auto& entries = headless.hits(d.world.engine());
  const auto& drawn = engine::frame_list(d.world.engine()).hits(d.world.engine());
  ASSERT_EQ(entries.size(), drawn.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].object, drawn[i].object);
    EXPECT_EQ(entries[i].key, drawn[i].key);
  }
}

TEST(FrameListAgreement, WhatIsDrawnInFrontTakesThePress) {
  struct Case {
    const char* why;
    void (*change)(TestWorld& w);
    const char* front;
  };
  const Case cases[] = {
      {"the canvas's higher order", [](TestWorld&) {}, "red"},
      {"the sprite's order passes the canvas's",
       [](TestWorld& w) { w.component<engine::SpriteRenderer>("blue").order = 2; }, "blue"},
      {"the canvas moves to a later layer",
       [](TestWorld& w) {
         w.component<engine::SpriteRenderer>("blue").order = 2;
         w.component<engine::Canvas>("canvas").sorting_layer = "layer1";
       },
       "red"},
      {"a tie goes to the later object",
       [](TestWorld& w) { w.component<engine::SpriteRenderer>("blue").order = 1; }, "blue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Drawn d(kOverlap);
    c.change(d.world);
    d.world.frames(1);
    d.redraw();
    expect_front(d, c.front);
  }
}

// A canvas component as scene data: live, disabled or none at all.
enum class Has { Live, Off, None };
std::string canvas(Has has, const char* layer, int order) {
  if (has == Has::None) return "";
  return std::string(R"({"type": "Canvas", "sorting_layer": ")") + layer + R"(", "order": )" + std::to_string(order) +
         (has == Has::Off ? R"(, "enabled": false})" : "}");
}

TEST(FrameListAgreement, NestedCanvasesLiveDisabledOrNoneDrawAndTakeThePressAlike) {
  // The red button lies below an inner canvas object inside an outer one; a
  // UI element sorts by its nearest live canvas, or on "UI" outside any.
  struct Case {
    Has outer;
    const char* outer_layer;
    int outer_order;
    Has inner;
    const char* inner_layer;
    int inner_order;
    int blue_order;  // on "Default"
    const char* front;
  };
  const Case cases[] = {
      {Has::Live, "Default", 1, Has::Off, "layer1", 5, 2, "blue"},  // the disabled inner canvas does not count
      {Has::Live, "Default", 3, Has::Off, "Background", 0, 2, "red"},
      {Has::Live, "Default", 1, Has::Live, "layer1", 0, 2, "red"},
      {Has::Live, "layer1", 0, Has::Live, "Default", 1, 2, "blue"},  // the nearest live canvas counts
      {Has::None, "", 0, Has::Live, "Default", 3, 2, "red"},
      {Has::Off, "UI", 0, Has::Live, "Background", 0, 0, "blue"},
      {Has::Off, "layer1", 0, Has::None, "", 0, 2, "red"},  // no live canvas: on "UI"
      {Has::Off, "Background", 0, Has::Off, "Background", 0, 2, "red"},
      {Has::None, "", 0, Has::None, "", 0, 9, "red"},
      {Has::Live, "Default", 2, Has::None, "", 0, 2, "blue"},  // a tie goes to the later object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outer " << static_cast<int>(c.outer) << " " << c.outer_layer << "/"
                                    << c.outer_order << ", inner " << static_cast<int>(c.inner) << " "
                                    << c.inner_layer << "/" << c.inner_order << ", blue Default/" << c.blue_order);
    Drawn d(R"({"id": "outer", "scale": [0.01, 0.01, 1], "components": [)" + canvas(c.outer, c.outer_layer, c.outer_order) +
            R"(], "children": [{"id": "inner", "components": [)" + canvas(c.inner, c.inner_layer, c.inner_order) +
            R"(], "children": [{"id": "red", "name": "red", "components": [{"type": "UiRect", "size": [100, 100]},
              {"type": "UiButton", "sprite": "red_square"}]}]}]},
            {"id": "blue", "name": "blue", "components": [
              {"type": "SpriteRenderer", "sprite": "blue_square", "order": )" + std::to_string(c.blue_order) + R"(},
              {"type": "BoxCollider"}]})");
    expect_front(d, c.front);
  }
}

TEST(FrameListAgreement, ThePainterDrawsTheListTheLastFrameEndedWith) {
  // A bar and a sprite changed by code after the frame: drawn as the frame left them until the next one ends.
  Drawn d(R"({"id": "canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
      {"id": "bar", "components": [{"type": "UiRect", "size": [400, 100]},
        {"type": "UiImage", "color": [0, 1, 0, 1], "fill_method": "horizontal", "fill_amount": 1}]}]},
    {"id": "box", "position": [-6, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "red_square"}]})");
  d.world.component<engine::UiImage>("bar").set_fill_amount(0.25f);
  d.world.object("box").set_local_position({6, 0, 0});
  d.target->draw();
  EXPECT_TRUE(near(d.at(1100, 540), kGreen, kOpaque)) << "the whole bar, as the frame ended";
  EXPECT_TRUE(near(d.at(360, 540), kRed, kOpaque)) << "the sprite where the frame left it";
  d.world.frames(1);
  d.target->draw();
  EXPECT_TRUE(near(d.at(800, 540), kGreen, kOpaque));
  EXPECT_TRUE(near(d.at(900, 540), kBlack, kOpaque)) << "a quarter of it once a frame has ended";
  EXPECT_TRUE(near(d.at(360, 540), kBlack, kOpaque));
  EXPECT_TRUE(near(d.at(1560, 540), kRed, kOpaque));
}

}  // namespace
}  // namespace taxi_test
