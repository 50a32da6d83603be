// The canvas covers the camera's view: one canvas unit is one reference
// pixel, and its elements are ordinary objects that colliders and the
// pointer act on.

#include <gtest/gtest.h>

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/view/camera.h"
#include "platform/ui/canvas_geometry.h"
#include "platform/ui/ui_rect.h"
#include "tests/platform/physics/physics_fixture.h"

namespace taxi_test {
namespace {

constexpr const char* kCanvas = R"({"objects": [
  {"id": "cam", "position": [3, 1, -10], "components": [{"type": "Camera", "size": 5}]},
  {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "panel", "name": "Panel", "position": [100, 50, 0], "components": [
      {"type": "UiRect", "size": [200, 100]}, {"type": "BoxCollider", "size": [200, 100, 1]}, {"type": "TouchLog"}]}]}
]})";

TEST(Canvas, CoversTheCameraViewOneUnitPerReferencePixel) {
  auto w = touch_world();
  w->load(kCanvas);
  w->frames(1);
  const float k = 10.0f / 1080.0f;
  auto& canvas = w->object("canvas");
  EXPECT_FLOAT_EQ(canvas.world_position().x, 3.0f);
  EXPECT_FLOAT_EQ(canvas.world_position().y, 1.0f);
  EXPECT_FLOAT_EQ(canvas.local_scale().x, k);

  const auto r = engine::ui_world_rect(w->component<engine::UiRect>("panel"));
  EXPECT_NEAR(r.min.x, 3.0f, 1e-5);
  EXPECT_NEAR(r.min.y, 1.0f, 1e-5);
  EXPECT_NEAR(r.max.x, 3.0f + 200 * k, 1e-5);
  EXPECT_NEAR(r.max.y, 1.0f + 100 * k, 1e-5);
  // The rectangle's world corners land on the matching reference pixels.
  const auto* cam = engine::Camera::main(w->engine());
  const engine::Vec3 px = cam->world_to_screen({r.max.x, r.max.y, 0});
  EXPECT_NEAR(px.x, 960 + 200, 1e-2);
  EXPECT_NEAR(px.y, 540 + 100, 1e-2);

  // The camera zooms out: the canvas follows at the next frame.
  w->component<engine::Camera>("cam").size = 10;
  w->object("cam").set_local_position({-2, 0, -10});
  w->frames(1);
  EXPECT_FLOAT_EQ(canvas.local_scale().x, 2 * k);
  EXPECT_FLOAT_EQ(canvas.world_position().x, -2.0f);
}

TEST(Canvas, ElementsContainPointsInTheirOwnRotatedRectangle) {
  auto w = touch_world();
  w->load(kCanvas);
  w->frames(1);
  auto& rect = w->component<engine::UiRect>("panel");
  const float k = 10.0f / 1080.0f;
  EXPECT_TRUE(engine::ui_rect_contains(rect, {3 + 190 * k, 1 + 95 * k}));
  w->object("panel").set_local_euler({0, 0, 90});
  EXPECT_FALSE(engine::ui_rect_contains(rect, {3 + 190 * k, 1 + 95 * k}));
  EXPECT_TRUE(engine::ui_rect_contains(rect, {3 + 140 * k, 1 + 140 * k}));
}

TEST(Canvas, ColliderOnAUiElementTakesThePressAtItsPixels) {
  auto w = touch_world();
  w->load(kCanvas);
  script(*w, R"({"events": [{"time": 0.1, "pointer": "down", "object": "Panel"}, {"time": 0.2, "pointer": "up"}]})");
  w->seconds(0.3);
  EXPECT_EQ(w->take_log(), (std::vector<std::string>{"Panel pressed", "Panel released"}));
  // The pointer's screen point is the panel's pixel.
  EXPECT_NEAR(engine::pointer(w->engine()).screen_position().x, 960 + 100, 1e-2);
}

}  // namespace
}  // namespace taxi_test
