// The canvas covers the camera's view: one canvas unit is one reference
// pixel, and its elements are ordinary objects that colliders and the
// pointer act on.

#include <gtest/gtest.h>

#include "platform/input/pointer_system.h"
#include "platform/object/engine.h"
#include "platform/view/camera.h"
#include "platform/view/screen_area.h"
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

// What a screen of each shape shows: the 16:9 frame whole, more of the world
// on the two sides left over.
TEST(ScreenArea, TheFrameFitsWholeAndTheRestOfTheScreenShowsMoreAroundIt) {
  struct Case {
    const char* shape;
    int w, h;
    engine::ScreenArea area;
  };
  const Case cases[] = {
      {"16:9", 1920, 1080, {0, 0, 1920, 1080}},       {"16:9 small", 640, 360, {0, 0, 1920, 1080}},
      {"4:3", 1440, 1080, {0, -180, 1920, 1260}},     {"16:10", 1920, 1200, {0, -60, 1920, 1140}},
      {"20:9", 2400, 1080, {-240, 0, 2160, 1080}},    {"21:9", 840, 360, {-300, 0, 2220, 1080}},
      {"no size: one square pixel", 0, 0, {0, -420, 1920, 1500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const engine::ScreenArea a = engine::screen_area_for(c.w, c.h);
    EXPECT_NEAR(a.left, c.area.left, 0.01);
    EXPECT_NEAR(a.bottom, c.area.bottom, 0.01);
    EXPECT_NEAR(a.right, c.area.right, 0.01);
    EXPECT_NEAR(a.top, c.area.top, 0.01);
  }
}

// Anchored elements keep their edge of the screen, stretched panels cover it,
// and both go back when the screen does; a position set meanwhile keeps the
// edge's move on top of it.
TEST(Canvas, AnchoredElementsKeepTheirScreenEdgeAndStretchedOnesCoverTheScreen) {
  auto w = touch_world();
  w->load(R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]},
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "back", "position": [-820, 400, 0], "components": [{"type": "UiRect", "size": [180, 180], "anchor": [-1, 1]}]},
      {"id": "bar", "position": [0, -495, 0], "components": [{"type": "UiRect", "size": [1920, 90], "anchor": [0, -1], "stretch": [1, 0]}]},
      {"id": "cover", "components": [{"type": "UiRect", "size": [1920, 1080], "stretch": [1, 1]}]},
      {"id": "middle", "position": [300, 0, 0], "components": [{"type": "UiRect", "size": [200, 200]}]}]}
  ]})");
  auto screen_of = [&](const std::string& id) {
    const auto r = engine::ui_world_rect(w->component<engine::UiRect>(id));
    const auto* cam = engine::Camera::main(w->engine());
    const engine::Vec3 lo = cam->world_to_screen({r.min.x, r.min.y, 0});
    const engine::Vec3 hi = cam->world_to_screen({r.max.x, r.max.y, 0});
    return engine::ScreenArea{lo.x, lo.y, hi.x, hi.y};
  };
  auto expect_area = [](const engine::ScreenArea& got, const engine::ScreenArea& want) {
    EXPECT_NEAR(got.left, want.left, 0.05);
    EXPECT_NEAR(got.bottom, want.bottom, 0.05);
    EXPECT_NEAR(got.right, want.right, 0.05);
    EXPECT_NEAR(got.top, want.top, 0.05);
  };
  w->frames(1);
  expect_area(screen_of("back"), {50, 850, 230, 1030});

  engine::set_screen_size(w->engine(), 1440, 1080);  // 4:3: 180 more above and below
  w->frames(1);
  expect_area(screen_of("back"), {50, 1030, 230, 1210});
  expect_area(screen_of("bar"), {0, -180, 1920, -90});
  expect_area(screen_of("cover"), {0, -180, 1920, 1260});
  expect_area(screen_of("middle"), {1160, 440, 1360, 640});

  engine::set_screen_size(w->engine(), 2520, 1080);  // 21:9: 300 more at each side
  w->frames(1);
  expect_area(screen_of("back"), {-250, 850, -70, 1030});
  expect_area(screen_of("bar"), {-300, 0, 2220, 90});
  expect_area(screen_of("cover"), {-300, 0, 2220, 1080});

  // A script moves the button in the frame's terms: the edge's move goes on top.
  w->object("back").set_local_position({-800, 400, 0});
  w->frames(1);
  expect_area(screen_of("back"), {-230, 850, -50, 1030});

  engine::set_screen_size(w->engine(), 1920, 1080);
  w->frames(1);
  expect_area(screen_of("back"), {70, 850, 250, 1030});
  expect_area(screen_of("bar"), {0, 0, 1920, 90});
  expect_area(screen_of("cover"), {0, 0, 1920, 1080});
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
