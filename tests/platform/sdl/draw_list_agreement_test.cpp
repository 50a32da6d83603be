// The painter and the pointer read one draw list: what is drawn in front at
// a point is what a press there goes to, whichever way the order changes.

#include <gtest/gtest.h>

#include "platform/input/pointer_system.h"
#include "platform/ui/canvas.h"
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

TEST(DrawListAgreement, WhatIsDrawnInFrontTakesThePress) {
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
    d.redraw();
    const bool red = c.front == std::string("red");
    EXPECT_TRUE(near(d.at(960, 540), red ? kRed : kBlue, kOpaque));
    engine::SceneObject* hit = engine::pointer(d.world.engine()).hit_test(d.world.engine(), {0.0f, 0.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.front);
  }
}

}  // namespace
}  // namespace taxi_test
